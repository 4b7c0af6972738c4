#pragma once
// Resources by number (or name) from compiled resource modules. A module is
// a .res container loaded from disk. Lookups with a null module, or with a
// handle that is not a loaded resource module (such as the program's own
// instance handle), search the registered modules in order: the language
// module, then the program's, then the framework's.
#include "platform/BitmapRecords.h"
#include "framework/win/WinDefs.h"

#include <string>
#include <vector>

struct HRSRC__;
using HRSRC = HRSRC__*;

inline LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
inline LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline LPCWSTR RT_RCDATA = MAKEINTRESOURCEW(10);
inline LPCWSTR RT_GROUP_CURSOR = MAKEINTRESOURCEW(12);
inline LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline LPCWSTR RT_VERSION = MAKEINTRESOURCEW(16);
inline LPCWSTR RT_HTML = MAKEINTRESOURCEW(23);
inline LPCWSTR RT_TOOLBAR = MAKEINTRESOURCEW(241);

// The language module's file name, relative to the program's folder.
inline constexpr const char* kLanguageModuleName = "1033/PixoryKeystone10.dll";

// Loads a .res container; null when the file is missing or malformed.
HMODULE LoadResourceModule(const std::string& path);
// Loads a container held in memory, checked as strictly as a file; null
// when malformed. With an `owner` (the handle of the module the bytes came
// from), lookups with the owner's handle search this container too, as a
// Windows module's resources answer to its instance handle. The returned
// handle is the one to free.
HMODULE LoadResourceModuleFromBytes(std::vector<BYTE> bytes, HMODULE owner = nullptr);
BOOL FreeResourceModule(HMODULE module);
// Appends a module to the search order (the first registered is searched first).
void RegisterResourceModule(HMODULE module);
void UnregisterResourceModule(HMODULE module);
std::vector<HMODULE> ResourceSearchOrder();

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// The bytes of a resource, or an empty span when absent.
struct ResourceBytes {
    const BYTE* data = nullptr;
    DWORD size = 0;
    explicit operator bool() const { return data != nullptr; }
};
ResourceBytes FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type);

// Copies the string into `buffer` (cut to capacity - 1) and returns its
// length; with capacity 0, stores a pointer to the module's read-only copy
// in *buffer instead. 0 when the string does not exist.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int capacity);
// The string, or empty when it does not exist.
std::wstring LoadResourceString(UINT id, HMODULE module = nullptr);
bool ResourceStringExists(UINT id, HMODULE module = nullptr);

// A packed DIB resource as a DIB section.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);
// A DIB section made from a packed DIB (header, colour table, bits).
HBITMAP CreateBitmapFromPackedDib(const BYTE* data, size_t size);
