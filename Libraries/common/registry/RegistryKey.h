#pragma once
// The registry key pair: the one way the program reads and writes its
// registry settings.
//
// An object holds up to four open keys: a read key and a fallback read key,
// a write key and a mirror write key.
// - Reads try the read key and, when that call fails for any reason, the
//   fallback key; the last call's result decides.
// - Writes go to the write key (1013, ERROR_CANTWRITE, without one). With a
//   mirror: a failed write is made on the mirror instead (its result is
//   returned); a successful write deletes the mirror's now stale copy.
// - Deletions go to the mirror (result ignored) and then the write key.
// With the standard arrangement (read HKCU, write HKLM, fallback HKLM,
// mirror HKCU) a user without machine rights keeps private values and an
// elevated user writes machine-wide values that every user sees.
//
// A key that cannot be opened stays null: reads through it fail with the
// registry's invalid-handle error and writes with 1013. Nothing here throws.
// One object is used by one thread at a time.
#include "common/text/StringTable.h"
#include "platform/registry/Registry.h"

#include <vector>

class CRegistryKey {
public:
    // Access of keys opened for writing: read, create sub-key, set value.
    static constexpr REGSAM kWriteAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;  // 0x2001F

    CRegistryKey();
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Creates root\path for writing and reads through the same handle; when
    // it cannot be created, opens it read-only as the read key.
    void Open(HKEY root, const wchar_t* path);
    // Four independent keys on one path.
    void OpenOnRoots(HKEY readRoot, HKEY writeRoot, HKEY fallbackRoot, HKEY mirrorRoot, const wchar_t* path);
    // The same sub-key under each key of the parent, sharing handles where the
    // parent shares them (read = write, fallback = mirror).
    void OpenSubKey(const CRegistryKey& parent, const wchar_t* name);

    // Each opens (read roles) or creates (write roles) root\path. On failure
    // the registry error is returned and the previous key of the role kept;
    // on success the previous key is released and 0 returned.
    LONG SetReadKey(HKEY root, const wchar_t* path);
    LONG SetWriteKey(HKEY root, const wchar_t* path);
    LONG SetFallbackReadKey(HKEY root, const wchar_t* path);
    LONG SetMirrorWriteKey(HKEY root, const wchar_t* path);

    // Closes every key once (a shared handle once) and frees the path. The
    // object may be opened again afterwards.
    void Close();

    HKEY ReadKey() const { return m_readKey; }
    HKEY FallbackReadKey() const { return m_fallbackReadKey; }
    HKEY WriteKey() const { return m_writeKey; }
    HKEY MirrorWriteKey() const { return m_mirrorWriteKey; }
    const wchar_t* KeyPath() const { return m_keyPath; }

    // --- reads ---
    // The raw data by the read rule. A size query (null data) answered with
    // ERROR_MORE_DATA counts as success.
    LONG QueryValue(const wchar_t* name, BYTE* data, DWORD* size) const;
    // Through the narrow registry call (string data in the ANSI code page);
    // the first form also gives the type.
    LONG QueryValueA(const wchar_t* name, DWORD* type, BYTE* data, DWORD* size) const;
    LONG QueryValueA(const wchar_t* name, BYTE* data, DWORD* size) const;
    // The value's data as text (its UTF-16 read as wide characters), in a
    // new[] buffer that always ends with a zero; null when the value is absent
    // from both keys or cannot be read. size, when given, receives the
    // value's byte count (0 when absent).
    wchar_t* ReadString(const wchar_t* name, DWORD* size = nullptr) const;
    // The value's data exactly as stored, of any type, in a new[] buffer;
    // null when absent from both keys or unreadable.
    BYTE* ReadData(const wchar_t* name, DWORD* size = nullptr) const;
    // At most 4 bytes; the default when both keys fail or the value is longer.
    // Bytes a shorter value does not fill read as zero.
    DWORD ReadDword(const wchar_t* name, DWORD defaultValue) const;
    // A list value (REG_BINARY of zero-terminated strings plus one more zero)
    // into the emptied, owning list: 0, the registry error, or -1 for a wide
    // list with an odd byte count. Empty strings inside a wide list are kept;
    // the narrow form ends at the first empty string.
    LONG ReadStringList(const wchar_t* name, StringTable& list) const;
    LONG ReadStringListA(const wchar_t* name, NarrowStringTable& list) const;
    // Append copies of the names of the read key's sub-keys (values); only
    // when the read key is absent or has none, those of the fallback key.
    LONG EnumSubKeys(StringTable& list) const;
    LONG EnumValueNames(StringTable& list) const;

    // --- writes (0 or a Windows error) ---
    LONG WriteValue(const wchar_t* name, const BYTE* data, DWORD size, DWORD type);
    LONG WriteDword(const wchar_t* name, DWORD value);
    LONG WriteBinary(const wchar_t* name, const BYTE* data, DWORD size);
    // REG_SZ, the text in UTF-16 with its terminator.
    LONG WriteString(const wchar_t* name, const wchar_t* text);
    // REG_SZ through the narrow call: data in the ANSI code page.
    LONG WriteStringA(const wchar_t* name, const char* data, DWORD size);
    LONG WriteStringA(const wchar_t* name, const char* text);
    // A buffer of zero-terminated strings ended by an empty string, written as
    // a REG_BINARY list.
    LONG WriteMultiString(const wchar_t* name, const wchar_t* strings);
    LONG WriteStringList(const wchar_t* name, const StringTable& list);
    LONG WriteStringListA(const wchar_t* name, const NarrowStringTable& list);

    // --- deletion ---
    LONG DeleteValue(const wchar_t* name);
    // A sub-key that still has sub-keys is refused by the registry.
    LONG DeleteSubKey(const wchar_t* name);

private:
    void StorePath(const wchar_t* path);
    // Closes the handle unless another role still holds it.
    void Release(HKEY key);
    // Puts a newly opened key (null: the opening failed with error) into
    // the slot and lets the old one go.
    LONG Replace(HKEY& slot, HKEY key, LONG error);
    LONG ReadRule(const wchar_t* name, BYTE* data, DWORD* size, HKEY* from) const;
    template <class SetOnKey>
    LONG WriteRule(const wchar_t* name, SetOnKey setOnKey);
    LONG ReadAll(const wchar_t* name, std::vector<BYTE>& data) const;

    HKEY m_readKey = nullptr;
    HKEY m_fallbackReadKey = nullptr;
    HKEY m_writeKey = nullptr;
    HKEY m_mirrorWriteKey = nullptr;
    wchar_t* m_keyPath = nullptr;
};
