#include "OptionsTestRegistry.h"

#include "platform/CodePages.h"

namespace options_test {

OptionsTestRegistry::OptionsTestRegistry()
    : m_machinePath("PIXORY_MACHINE_REGISTRY", (m_machineFolder.Path() / "machine.db").string()),
      m_machineRights("PIXORY_MACHINE_REGISTRY_READONLY", "0")
{
}

bool OptionsTestRegistry::KeyExists(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

StoredValue OptionsTestRegistry::Read(HKEY root, const wchar_t* path, const wchar_t* name)
{
    StoredValue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.bytes.resize(size);
        value.present = RegQueryValueExW(key, name, nullptr, &value.type, value.bytes.data(), &size) == ERROR_SUCCESS;
        value.bytes.resize(size);
    }
    RegCloseKey(key);
    return value;
}

void OptionsTestRegistry::Write(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type,
                                const std::vector<BYTE>& bytes)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

void OptionsTestRegistry::WriteDword(const wchar_t* name, DWORD value, const wchar_t* path)
{
    Write(HKEY_CURRENT_USER, path, name, REG_DWORD, DwordBytes(value));
}

void OptionsTestRegistry::WriteString(const wchar_t* name, const std::wstring& text, const wchar_t* path)
{
    Write(HKEY_CURRENT_USER, path, name, REG_SZ, StringBytes(text));
}

DWORD OptionsTestRegistry::ValueCount(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD count = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return count;
}

std::vector<BYTE> OptionsTestRegistry::DwordBytes(DWORD value)
{
    return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
            static_cast<BYTE>(value >> 24)};
}

std::vector<BYTE> OptionsTestRegistry::StringBytes(const std::wstring& text)
{
    std::string utf16 = WideToUtf16LE(text);
    std::vector<BYTE> bytes(utf16.begin(), utf16.end());
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::vector<BYTE> OptionsTestRegistry::StringListBytes(const std::vector<std::wstring>& list)
{
    std::vector<BYTE> bytes;
    for (const std::wstring& entry : list) {
        std::vector<BYTE> one = StringBytes(entry);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace options_test
