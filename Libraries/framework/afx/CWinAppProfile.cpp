// The application's profile settings in the per-user registry hive, read and
// written through the program's key pair so that text is stored as UTF-16.
#include "framework/afx/CWinApp.h"

#include "common/registry/RegistryKey.h"

#include <memory>
#include <string>

namespace {

// Software\<company>\<application>\<section>; empty without a registry key
// or a section.
std::wstring SectionPath(const CString& company, const CString& application, LPCWSTR section)
{
    if (company.IsEmpty() || !section)
        return {};
    return std::wstring(L"Software\\") + company.GetString() + L"\\" + application.GetString() + L"\\" + section;
}

}  // namespace

void CWinApp::SetRegistryKey(LPCWSTR company) { m_strRegistryKey = company ? company : L""; }

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    const std::wstring path = SectionPath(m_strRegistryKey, m_strAppName, section);
    CRegistryKey key;
    if (path.empty() || key.SetReadKey(HKEY_CURRENT_USER, path.c_str()) != 0)
        return static_cast<UINT>(defaultValue);
    return key.ReadDword(entry, static_cast<DWORD>(defaultValue));
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value)
{
    const std::wstring path = SectionPath(m_strRegistryKey, m_strAppName, section);
    CRegistryKey key;
    if (path.empty() || key.SetWriteKey(HKEY_CURRENT_USER, path.c_str()) != 0)
        return FALSE;
    return key.WriteDword(entry, static_cast<DWORD>(value)) == 0 ? TRUE : FALSE;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    const std::wstring path = SectionPath(m_strRegistryKey, m_strAppName, section);
    CRegistryKey key;
    if (!path.empty() && key.SetReadKey(HKEY_CURRENT_USER, path.c_str()) == 0) {
        std::unique_ptr<wchar_t[]> text(key.ReadString(entry));
        if (text)
            return CString(text.get());
    }
    return CString(defaultValue ? defaultValue : L"");
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    const std::wstring path = SectionPath(m_strRegistryKey, m_strAppName, section);
    CRegistryKey key;
    if (path.empty() || key.SetWriteKey(HKEY_CURRENT_USER, path.c_str()) != 0)
        return FALSE;
    const LONG status = value ? key.WriteString(entry, value) : key.DeleteValue(entry);
    return status == 0 ? TRUE : FALSE;
}
