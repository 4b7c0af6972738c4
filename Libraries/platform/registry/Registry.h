#pragma once
// The registry: Windows-shaped functions over the program's own store.
//
// Two hives: the per-user one ($XDG_CONFIG_HOME/pixory/registry/user.db) and
// the machine-wide one ($PIXORY_MACHINE_REGISTRY, else
// /etc/pixory/machine.db). The machine hive is writable only when its file
// (or, before it exists, its folder) is writable by this process and
// PIXORY_MACHINE_REGISTRY_READONLY is not "1"; otherwise opening a key of it
// for writing fails with ERROR_ACCESS_DENIED, as it does for a normal user on
// Windows. HKEY_CLASSES_ROOT has no store here: every key under it is absent.
//
// Data are kept exactly as Windows keeps them (strings UTF-16LE with the
// terminator the caller passed, sizes in bytes). Reads report and copy
// exactly the stored bytes: a string value stored without its terminators
// reads back without them. Only where the caller's buffer has room after
// the data are the missing terminators written there, uncounted.
//
// Key and value names are compared without regard to case and keep the case
// they were created with; a name that is not Unicode text (a lone surrogate,
// beyond U+10FFFF) is refused with ERROR_INVALID_PARAMETER. Sub-keys are
// enumerated in name order, values in the order they were first set.
// Enumeration by index costs the same at every index: a pass that starts at
// index 0 reads the key once; this process's writes show at once, another
// process's writes from the next pass on (or, when they add to the end, at
// the end of the running pass).
//
// A damaged hive is mended at its first opening: see RegistryRecovery.h.
#include "platform/WinTypes.h"
#include "platform/LastError.h"

struct RegistryKeyHandleTag;
using HKEY = RegistryKeyHandleTag*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM DELETE_ACCESS = 0x00010000;  // the standard DELETE right
inline constexpr REGSAM READ_CONTROL_ACCESS = 0x00020000;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creation options and dispositions.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// What a change notification reacts to.
inline constexpr DWORD REG_NOTIFY_CHANGE_NAME = 0x1;
inline constexpr DWORD REG_NOTIFY_CHANGE_ATTRIBUTES = 0x2;
inline constexpr DWORD REG_NOTIFY_CHANGE_LAST_SET = 0x4;
inline constexpr DWORD REG_NOTIFY_CHANGE_SECURITY = 0x8;

LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass,
                        DWORD options, REGSAM access, void* securityAttributes, PHKEY result,
                        DWORD* disposition);
LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCloseKey(HKEY key);

LSTATUS RegQueryValueExW(HKEY key, const wchar_t* valueName, DWORD* reserved, DWORD* type,
                         BYTE* data, DWORD* dataSize);
LSTATUS RegSetValueExW(HKEY key, const wchar_t* valueName, DWORD reserved, DWORD type,
                       const BYTE* data, DWORD dataSize);
// The narrow forms convert names, and the data of string values, between the
// ANSI code page and the stored UTF-16.
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* dataSize);
LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                       const BYTE* data, DWORD dataSize);

LSTATUS RegDeleteValueW(HKEY key, const wchar_t* valueName);
// Deletes a key without sub-keys; a key that still has sub-keys is refused
// with ERROR_ACCESS_DENIED.
LSTATUS RegDeleteKeyW(HKEY key, const wchar_t* subKey);
// Deletes the sub-key with everything below it; with a null sub-key, every
// value and sub-key of the key itself.
LSTATUS RegDeleteTreeW(HKEY key, const wchar_t* subKey);

// Enumeration by index (no key classes or times are kept: those outputs are
// left empty); ERROR_NO_MORE_ITEMS past the end. Sizes are in
// characters; the name's size on input includes room for the terminator and
// on output excludes it. A name buffer that is too small gives ERROR_MORE_DATA.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved,
                      wchar_t* keyClass, DWORD* classSize, void* lastWriteTime);
LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* valueName, DWORD* valueNameSize,
                      DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LSTATUS RegQueryInfoKeyW(HKEY key, wchar_t* keyClass, DWORD* classSize, DWORD* reserved,
                         DWORD* subKeyCount, DWORD* maxSubKeyLength, DWORD* maxClassLength,
                         DWORD* valueCount, DWORD* maxValueNameLength, DWORD* maxValueLength,
                         DWORD* securityDescriptorSize, void* lastWriteTime);

// Asks for one notification of a change of the key (or, with watchSubtree,
// of anything below it) that another handle, thread or process commits
// after this call. Asynchronous: the event is signalled once and the request
// is spent. Synchronous (null event allowed): returns after the change.
// Closing the key cancels a pending request without signalling it.
LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD notifyFilter, HANDLE event,
                                BOOL asynchronous);
