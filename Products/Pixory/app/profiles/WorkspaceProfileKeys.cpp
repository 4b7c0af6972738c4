#include "app/profiles/WorkspaceProfileKeys.h"

#include "common/product/ProductIdentity.h"

#include "platform/LastError.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

constexpr LONG kNotEnoughMemory = 8;

}  // namespace

CString WorkspaceKeyPath()
{
    CString path;
    path.Format(L"%s\\%s", product::kProductKey, kWorkspaceSubKey);
    return path;
}

CString WorkspaceProfilePath(LPCWSTR profileName)
{
    CString path;
    path.Format(L"%s\\%s\\", WorkspaceKeyPath().GetString(), profileName);
    return path;
}

CString DefaultProfileKeyName() { return LoadText(kDefaultProfileKeyNameId); }
CString WorkingLayoutKeyName() { return LoadText(kWorkingLayoutKeyNameId); }
CString DefaultProfileDisplayName() { return LoadText(kDefaultProfileDisplayNameId); }

LONG CopyWorkspaceKeyTree(HKEY source, HKEY target)
{
    // Names and data are copied wide, so names outside the ANSI code page survive.
    DWORD subKeys = 0, maxSubKeyChars = 0, values = 0, maxValueNameChars = 0, maxValueBytes = 0;
    LONG result = RegQueryInfoKeyW(source, nullptr, nullptr, nullptr, &subKeys, &maxSubKeyChars, nullptr, &values,
                                   &maxValueNameChars, &maxValueBytes, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    std::vector<wchar_t> name;
    std::vector<BYTE> data;
    try {
        name.resize(std::max(maxSubKeyChars, maxValueNameChars) + 1);
        data.resize(maxValueBytes + 1);
    } catch (const std::bad_alloc&) {
        return kNotEnoughMemory;
    }
    for (DWORD i = 0; i < values; ++i) {
        DWORD nameChars = static_cast<DWORD>(name.size()), type = 0, bytes = static_cast<DWORD>(data.size());
        result = RegEnumValueW(source, i, name.data(), &nameChars, nullptr, &type, data.data(), &bytes);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result == ERROR_SUCCESS)
            result = RegSetValueExW(target, name.data(), 0, type, data.data(), bytes);
        if (result != ERROR_SUCCESS)
            return result;
    }
    for (DWORD i = 0; i < subKeys; ++i) {
        DWORD nameChars = static_cast<DWORD>(name.size());
        result = RegEnumKeyExW(source, i, name.data(), &nameChars, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS)
            return result;
        HKEY from = nullptr, to = nullptr;
        result = RegOpenKeyExW(source, name.data(), 0, KEY_READ, &from);
        if (result != ERROR_SUCCESS)
            return result;
        result = RegCreateKeyExW(target, name.data(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                                 nullptr, &to, nullptr);
        if (result == ERROR_SUCCESS) {
            result = CopyWorkspaceKeyTree(from, to);
            RegCloseKey(to);
        }
        RegCloseKey(from);
        if (result != ERROR_SUCCESS)
            return result;
    }
    return ERROR_SUCCESS;
}
