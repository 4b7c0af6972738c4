#include "app/tables/EditLibrarySettings.h"

#include "imaging/filters/tables/FilterCapabilityTable.h"
#include "platform/registry/Registry.h"

std::optional<DWORD> ReadDifferenceEnabledValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kEditLibraryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegQueryValueExW(key, kDifferenceEnabledValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return std::nullopt;
    return value;
}

void LoadFilterDifferenceSetting()
{
    LoadDifferenceEnabledSetting(&ReadDifferenceEnabledValue);
}
