#include "framework/bcg/CBCGPRegistry.h"

BOOL CBCGPRegistry::Open(LPCWSTR path)
{
    Close();
    if (!path || !*path)
        return FALSE;
    LSTATUS status = m_bReadOnly
                         ? RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &m_hKey)
                         : RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_hKey, nullptr);
    if (status != ERROR_SUCCESS)
        m_hKey = nullptr;
    return m_hKey != nullptr;
}

void CBCGPRegistry::Close()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

BOOL CBCGPRegistry::Read(LPCWSTR name, int& value) const
{
    DWORD type = 0, data = 0, size = sizeof data;
    if (!m_hKey || RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data)
        return FALSE;
    value = static_cast<int>(data);
    return TRUE;
}

BOOL CBCGPRegistry::Read(LPCWSTR name, RECT& value) const
{
    RECT data{};
    DWORD type = 0, size = sizeof data;
    if (!m_hKey || RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof data)
        return FALSE;
    value = data;
    return TRUE;
}

BOOL CBCGPRegistry::Read(LPCWSTR name, std::vector<BYTE>& value, DWORD limit) const
{
    DWORD type = 0, size = 0;
    if (!m_hKey || RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size > limit)
        return FALSE;
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(m_hKey, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS || size != data.size())
        return FALSE;
    value = std::move(data);
    return TRUE;
}

BOOL CBCGPRegistry::Write(LPCWSTR name, const BYTE* data, DWORD size)
{
    return m_hKey && !m_bReadOnly && RegSetValueExW(m_hKey, name, 0, REG_BINARY, data, size) == ERROR_SUCCESS;
}

BOOL CBCGPRegistry::Write(LPCWSTR name, int value)
{
    const DWORD data = static_cast<DWORD>(value);
    return m_hKey && !m_bReadOnly &&
           RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
}

BOOL CBCGPRegistry::Write(LPCWSTR name, const RECT& value)
{
    return m_hKey && !m_bReadOnly &&
           RegSetValueExW(m_hKey, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
}

BOOL CBCGPRegistry::DeleteTree(LPCWSTR path)
{
    if (!path || !*path)
        return FALSE;
    CString key = path;
    while (!key.IsEmpty() && key.Right(1) == L"\\")
        key = key.Left(key.GetLength() - 1);
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, key);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
