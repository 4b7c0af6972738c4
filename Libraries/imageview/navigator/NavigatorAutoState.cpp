#include "imageview/navigator/NavigatorAutoState.h"

#include "platform/registry/Registry.h"

namespace {
constexpr const wchar_t* kNavigatorKey = L"Software\\Zvk Systems\\Quillkit\\Version 1.0\\Navigator";
constexpr const wchar_t* kAutoState = L"AutoState";
} // namespace

DWORD ReadNavigatorAutoState()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kNavigatorKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 1;
    DWORD value = 1, type = 0, size = sizeof value;
    const LSTATUS status =
        RegQueryValueExW(key, kAutoState, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : 1;
}

void WriteNavigatorAutoState(DWORD value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kNavigatorKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, kAutoState, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}
