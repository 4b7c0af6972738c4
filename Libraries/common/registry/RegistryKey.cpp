#include "common/registry/RegistryKey.h"

#include "platform/CodePages.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Key names are at most 255 characters; value names longer than this end an
// enumeration of value names.
constexpr DWORD kMaxKeyNameChars = 256;
constexpr DWORD kMaxValueNameChars = 1024;

wchar_t* NewCopy(std::wstring_view text)
{
    auto* copy = new wchar_t[text.size() + 1];
    std::wmemcpy(copy, text.data(), text.size());
    copy[text.size()] = L'\0';
    return copy;
}

char* NewCopyA(std::string_view text)
{
    auto* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

std::string Utf16WithTerminator(std::wstring_view text)
{
    std::string bytes = WideToUtf16LE(text);
    bytes.append(2, '\0');
    return bytes;
}

HKEY CreateForWriting(HKEY root, const wchar_t* path, LONG& error)
{
    HKEY key = nullptr;
    error = RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, CRegistryKey::kWriteAccess,
                            nullptr, &key, nullptr);
    return error == ERROR_SUCCESS ? key : nullptr;
}

HKEY OpenForReading(HKEY root, const wchar_t* path, LONG& error)
{
    HKEY key = nullptr;
    error = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
    return error == ERROR_SUCCESS ? key : nullptr;
}

// Appends the names one enumeration function yields; false when it yielded
// none.
template <class Enumerate>
bool AppendNames(StringTable& list, DWORD bufferChars, Enumerate enumerate)
{
    std::wstring buffer(bufferChars, L'\0');
    bool any = false;
    for (DWORD index = 0;; ++index) {
        DWORD size = bufferChars;
        if (enumerate(index, buffer.data(), &size) != ERROR_SUCCESS)
            break;
        list.Add(NewCopy(std::wstring_view(buffer.data(), size)));
        any = true;
    }
    return any;
}

bool AppendSubKeyNames(HKEY key, StringTable& list)
{
    return key && AppendNames(list, kMaxKeyNameChars, [key](DWORD index, wchar_t* name, DWORD* size) {
               return RegEnumKeyExW(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
           });
}

bool AppendValueNames(HKEY key, StringTable& list)
{
    return key && AppendNames(list, kMaxValueNameChars, [key](DWORD index, wchar_t* name, DWORD* size) {
               return RegEnumValueW(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
           });
}

}  // namespace

CRegistryKey::CRegistryKey() = default;

CRegistryKey::~CRegistryKey() { Close(); }

void CRegistryKey::StorePath(const wchar_t* path)
{
    delete[] m_keyPath;
    m_keyPath = path ? NewCopy(path) : nullptr;
}

void CRegistryKey::Close()
{
    if (m_readKey)
        RegCloseKey(m_readKey);
    if (m_fallbackReadKey)
        RegCloseKey(m_fallbackReadKey);
    if (m_writeKey && m_writeKey != m_readKey)
        RegCloseKey(m_writeKey);
    if (m_mirrorWriteKey && m_mirrorWriteKey != m_fallbackReadKey)
        RegCloseKey(m_mirrorWriteKey);
    // Forgetting the handles makes a second Close (the destructor after an
    // explicit Close) harmless.
    m_readKey = m_fallbackReadKey = m_writeKey = m_mirrorWriteKey = nullptr;
    delete[] m_keyPath;
    m_keyPath = nullptr;
}

void CRegistryKey::Release(HKEY key)
{
    if (!key)
        return;
    int holders = (key == m_readKey) + (key == m_fallbackReadKey) + (key == m_writeKey) + (key == m_mirrorWriteKey);
    if (holders == 0)
        RegCloseKey(key);
}

void CRegistryKey::Open(HKEY root, const wchar_t* path)
{
    Close();
    StorePath(path);
    LONG error;
    m_writeKey = CreateForWriting(root, path, error);
    m_readKey = m_writeKey ? m_writeKey : OpenForReading(root, path, error);
}

void CRegistryKey::OpenOnRoots(HKEY readRoot, HKEY writeRoot, HKEY fallbackRoot, HKEY mirrorRoot,
                               const wchar_t* path)
{
    Close();
    StorePath(path);
    SetReadKey(readRoot, path);
    SetWriteKey(writeRoot, path);
    SetFallbackReadKey(fallbackRoot, path);
    SetMirrorWriteKey(mirrorRoot, path);
}

void CRegistryKey::OpenSubKey(const CRegistryKey& parent, const wchar_t* name)
{
    Close();
    StorePath(name);
    LONG error;
    if (parent.m_writeKey)
        m_writeKey = CreateForWriting(parent.m_writeKey, name, error);
    if (parent.m_mirrorWriteKey)
        m_mirrorWriteKey = CreateForWriting(parent.m_mirrorWriteKey, name, error);
    if (m_writeKey && parent.m_readKey == parent.m_writeKey)
        m_readKey = m_writeKey;
    else if (parent.m_readKey)
        m_readKey = OpenForReading(parent.m_readKey, name, error);
    if (m_mirrorWriteKey && parent.m_fallbackReadKey == parent.m_mirrorWriteKey)
        m_fallbackReadKey = m_mirrorWriteKey;
    else if (parent.m_fallbackReadKey)
        m_fallbackReadKey = OpenForReading(parent.m_fallbackReadKey, name, error);
}

LONG CRegistryKey::Replace(HKEY& slot, HKEY key, LONG error)
{
    if (!key)
        return error;
    HKEY previous = slot;
    slot = key;
    Release(previous);
    return ERROR_SUCCESS;
}

LONG CRegistryKey::SetReadKey(HKEY root, const wchar_t* path)
{
    LONG error;
    HKEY key = OpenForReading(root, path, error);
    return Replace(m_readKey, key, error);
}

LONG CRegistryKey::SetWriteKey(HKEY root, const wchar_t* path)
{
    LONG error;
    HKEY key = CreateForWriting(root, path, error);
    return Replace(m_writeKey, key, error);
}

LONG CRegistryKey::SetFallbackReadKey(HKEY root, const wchar_t* path)
{
    LONG error;
    HKEY key = OpenForReading(root, path, error);
    return Replace(m_fallbackReadKey, key, error);
}

LONG CRegistryKey::SetMirrorWriteKey(HKEY root, const wchar_t* path)
{
    LONG error;
    HKEY key = CreateForWriting(root, path, error);
    return Replace(m_mirrorWriteKey, key, error);
}

// ---------------------------------------------------------------- reads

LONG CRegistryKey::ReadRule(const wchar_t* name, BYTE* data, DWORD* size, HKEY* from) const
{
    DWORD askedSize = size ? *size : 0;
    LONG result = RegQueryValueExW(m_readKey, name, nullptr, nullptr, data, size);
    if (from)
        *from = m_readKey;
    if (result != ERROR_SUCCESS && m_fallbackReadKey) {
        // The fallback gets the caller's own buffer size, not what the read
        // key reported.
        if (size)
            *size = askedSize;
        result = RegQueryValueExW(m_fallbackReadKey, name, nullptr, nullptr, data, size);
        if (from)
            *from = m_fallbackReadKey;
    }
    return result;
}

LONG CRegistryKey::QueryValue(const wchar_t* name, BYTE* data, DWORD* size) const
{
    LONG result = ReadRule(name, data, size, nullptr);
    return (!data && result == ERROR_MORE_DATA) ? ERROR_SUCCESS : result;
}

LONG CRegistryKey::QueryValueA(const wchar_t* name, DWORD* type, BYTE* data, DWORD* size) const
{
    std::string narrowName = WideToAnsi(name ? name : L"");
    DWORD askedSize = size ? *size : 0;
    LONG result = RegQueryValueExA(m_readKey, narrowName.c_str(), nullptr, type, data, size);
    if (result != ERROR_SUCCESS && m_fallbackReadKey) {
        if (size)
            *size = askedSize;
        result = RegQueryValueExA(m_fallbackReadKey, narrowName.c_str(), nullptr, type, data, size);
    }
    return (!data && result == ERROR_MORE_DATA) ? ERROR_SUCCESS : result;
}

LONG CRegistryKey::QueryValueA(const wchar_t* name, BYTE* data, DWORD* size) const
{
    return QueryValueA(name, nullptr, data, size);
}

BYTE* CRegistryKey::ReadData(const wchar_t* name, DWORD* size) const
{
    if (size)
        *size = 0;
    DWORD needed = 0;
    HKEY from = nullptr;
    if (ReadRule(name, nullptr, &needed, &from) != ERROR_SUCCESS)
        return nullptr;
    auto* buffer = new BYTE[needed ? needed : 1];
    DWORD got = needed;
    if (RegQueryValueExW(from, name, nullptr, nullptr, buffer, &got) != ERROR_SUCCESS) {
        delete[] buffer;
        return nullptr;
    }
    if (size)
        *size = got;
    return buffer;
}

wchar_t* CRegistryKey::ReadString(const wchar_t* name, DWORD* size) const
{
    DWORD byteCount = 0;
    BYTE* data = ReadData(name, &byteCount);
    if (size)
        *size = byteCount;
    if (!data)
        return nullptr;
    std::wstring text = Utf16LEToWide(data, byteCount);
    delete[] data;
    return NewCopy(text);
}

DWORD CRegistryKey::ReadDword(const wchar_t* name, DWORD defaultValue) const
{
    BYTE bytes[4] = {0, 0, 0, 0};
    DWORD size = sizeof bytes;
    LONG result = RegQueryValueExW(m_readKey, name, nullptr, nullptr, bytes, &size);
    if (result != ERROR_SUCCESS && m_fallbackReadKey) {
        std::memset(bytes, 0, sizeof bytes);
        size = sizeof bytes;
        result = RegQueryValueExW(m_fallbackReadKey, name, nullptr, nullptr, bytes, &size);
    }
    if (result != ERROR_SUCCESS)
        return defaultValue;
    return static_cast<DWORD>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24));
}

LONG CRegistryKey::ReadAll(const wchar_t* name, std::vector<BYTE>& data) const
{
    DWORD size = 0;
    LONG result = QueryValue(name, nullptr, &size);
    if (result != ERROR_SUCCESS)
        return result;
    data.resize(size);
    result = QueryValue(name, data.data(), &size);
    data.resize(result == ERROR_SUCCESS ? size : 0);
    return result;
}

LONG CRegistryKey::ReadStringList(const wchar_t* name, StringTable& list) const
{
    list.RemoveAll();
    list.SetOwnsElements(TRUE);
    DWORD size = 0;
    LONG result = QueryValue(name, nullptr, &size);
    if (result != ERROR_SUCCESS)
        return result;
    if (size % 2)
        return -1;
    std::vector<BYTE> data;
    if ((result = ReadAll(name, data)) != ERROR_SUCCESS)
        return result;
    if (data.size() % 2)
        return -1;
    const size_t units = data.size() / 2;
    auto unitAt = [&data](size_t i) { return data[2 * i] | (data[2 * i + 1] << 8); };
    size_t start = 0;
    for (size_t i = 0; i < units; ++i) {
        if (unitAt(i) != 0)
            continue;
        // The empty string at the very last character is the list's end mark.
        if (!(i == start && i == units - 1))
            list.Add(NewCopy(Utf16LEToWide(data.data() + 2 * start, 2 * (i - start))));
        start = i + 1;
    }
    if (start < units)  // a last string without its zero
        list.Add(NewCopy(Utf16LEToWide(data.data() + 2 * start, 2 * (units - start))));
    return ERROR_SUCCESS;
}

LONG CRegistryKey::ReadStringListA(const wchar_t* name, NarrowStringTable& list) const
{
    list.RemoveAll();
    list.SetOwnsElements(TRUE);
    std::vector<BYTE> data;
    LONG result = ReadAll(name, data);
    if (result != ERROR_SUCCESS)
        return result;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = start;
        while (end < data.size() && data[end] != 0)
            ++end;
        if (end == start)  // the empty string ends the list
            break;
        list.Add(NewCopyA(std::string_view(reinterpret_cast<const char*>(data.data()) + start, end - start)));
        start = end + 1;
    }
    return ERROR_SUCCESS;
}

LONG CRegistryKey::EnumSubKeys(StringTable& list) const
{
    if (!AppendSubKeyNames(m_readKey, list))
        AppendSubKeyNames(m_fallbackReadKey, list);
    return ERROR_SUCCESS;
}

LONG CRegistryKey::EnumValueNames(StringTable& list) const
{
    if (!AppendValueNames(m_readKey, list))
        AppendValueNames(m_fallbackReadKey, list);
    return ERROR_SUCCESS;
}

// ---------------------------------------------------------------- writes

template <class SetOnKey>
LONG CRegistryKey::WriteRule(const wchar_t* name, SetOnKey setOnKey)
{
    LONG result = m_writeKey ? setOnKey(m_writeKey) : ERROR_CANTWRITE;
    if (!m_mirrorWriteKey)
        return result;
    if (result != ERROR_SUCCESS)
        return setOnKey(m_mirrorWriteKey);
    RegDeleteValueW(m_mirrorWriteKey, name);
    return ERROR_SUCCESS;
}

LONG CRegistryKey::WriteValue(const wchar_t* name, const BYTE* data, DWORD size, DWORD type)
{
    return WriteRule(name, [&](HKEY key) { return RegSetValueExW(key, name, 0, type, data, size); });
}

LONG CRegistryKey::WriteDword(const wchar_t* name, DWORD value)
{
    BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                     static_cast<BYTE>(value >> 24)};
    return WriteValue(name, bytes, sizeof bytes, REG_DWORD);
}

LONG CRegistryKey::WriteBinary(const wchar_t* name, const BYTE* data, DWORD size)
{
    return WriteValue(name, data, size, REG_BINARY);
}

LONG CRegistryKey::WriteString(const wchar_t* name, const wchar_t* text)
{
    std::string bytes = Utf16WithTerminator(text ? text : L"");
    return WriteValue(name, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), REG_SZ);
}

LONG CRegistryKey::WriteStringA(const wchar_t* name, const char* data, DWORD size)
{
    std::string narrowName = WideToAnsi(name ? name : L"");
    return WriteRule(name, [&](HKEY key) {
        return RegSetValueExA(key, narrowName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data), size);
    });
}

LONG CRegistryKey::WriteStringA(const wchar_t* name, const char* text)
{
    const char* value = text ? text : "";
    return WriteStringA(name, value, static_cast<DWORD>(std::strlen(value) + 1));
}

LONG CRegistryKey::WriteMultiString(const wchar_t* name, const wchar_t* strings)
{
    std::string bytes;
    for (const wchar_t* s = strings; s && *s; s += std::wcslen(s) + 1)
        bytes += Utf16WithTerminator(s);
    bytes.append(2, '\0');
    return WriteBinary(name, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

LONG CRegistryKey::WriteStringList(const wchar_t* name, const StringTable& list)
{
    std::string bytes;
    for (const wchar_t* s : list)
        bytes += Utf16WithTerminator(s ? s : L"");
    bytes.append(2, '\0');
    return WriteBinary(name, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

LONG CRegistryKey::WriteStringListA(const wchar_t* name, const NarrowStringTable& list)
{
    std::string bytes;
    for (const char* s : list) {
        bytes += s ? s : "";
        bytes += '\0';
    }
    bytes += '\0';
    return WriteBinary(name, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

// ---------------------------------------------------------------- deletion

LONG CRegistryKey::DeleteValue(const wchar_t* name)
{
    if (m_mirrorWriteKey)
        RegDeleteValueW(m_mirrorWriteKey, name);
    return RegDeleteValueW(m_writeKey, name);
}

LONG CRegistryKey::DeleteSubKey(const wchar_t* name)
{
    if (m_mirrorWriteKey)
        RegDeleteKeyW(m_mirrorWriteKey, name);
    return RegDeleteKeyW(m_writeKey, name);
}
