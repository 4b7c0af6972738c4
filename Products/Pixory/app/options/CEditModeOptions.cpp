#include "app/options/CEditModeOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsFolders.h"

#include <memory>

namespace {

using E = CEditModeOptions;

constexpr DwordOption<E> kEditModeDwords[] = {
    Resettable(L"ShowEditModeIcons", &E::ShowEditModeIcons, 1, 1),
    Resettable(L"SaveZVKCFilesAs16Bits", &E::SaveZVKCFilesAs16Bits, 0, 0),
    Resettable(L"UsePrimaryGPU", &E::UsePrimaryGPU, 0, 0),
};

constexpr wchar_t kPhotoshopKey[] = L"SOFTWARE\\Adobe\\Photoshop";

}  // namespace

CEditModeOptions::CEditModeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    PSPluginPaths.SetOwnsElements(TRUE);
    Load();
}

CEditModeOptions::~CEditModeOptions() = default;

std::wstring CEditModeOptions::GetThirdPartyPluginFolder()
{
    return PathUnderFolder(GetLocalAppDataFolder(), L"Zvk Systems/3rd Party Plugins");
}

void CEditModeOptions::AddDefaultPluginPaths(StringTable& paths)
{
    paths.AddCopy(GetThirdPartyPluginFolder().c_str());
    CRegistryKey photoshop;
    photoshop.Open(HKEY_LOCAL_MACHINE, kPhotoshopKey);
    StringTable versions;
    versions.SetOwnsElements(TRUE);
    photoshop.EnumSubKeys(versions);
    for (const wchar_t* version : versions) {
        std::wstring path = std::wstring(kPhotoshopKey) + L"\\" + version;
        CRegistryKey versionKey;
        versionKey.Open(HKEY_LOCAL_MACHINE, path.c_str());
        std::unique_ptr<wchar_t[]> pluginPath(versionKey.ReadString(L"PluginPath"));
        if (pluginPath)
            paths.AddCopy(pluginPath.get());
    }
}

void CEditModeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kEditModeDwords);
    // A stored empty list stays empty; only a missing or unreadable value
    // brings the defaults.
    if (key.ReadStringList(L"PSPluginPaths", PSPluginPaths) != ERROR_SUCCESS) {
        PSPluginPaths.RemoveAll();
        PSPluginPaths.SetOwnsElements(TRUE);
        AddDefaultPluginPaths(PSPluginPaths);
    }
    RememberLoadedValues();
}

void CEditModeOptions::Save() { SaveAllValues(); }

void CEditModeOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteInt(L"ShowEditModeIcons", ShowEditModeIcons);
    writer.WriteInt(L"SaveZVKCFilesAs16Bits", SaveZVKCFilesAs16Bits);
    writer.WriteInt(L"UsePrimaryGPU", UsePrimaryGPU);
    writer.WriteStringList(L"PSPluginPaths", PSPluginPaths);
}

void CEditModeOptions::Reset()
{
    ResetDwordOptions(*this, kEditModeDwords);
    PSPluginPaths.RemoveAll();
    PSPluginPaths.SetOwnsElements(TRUE);
    AddDefaultPluginPaths(PSPluginPaths);
}
