#include "plugins/quarantine/PlugInQuarantineList.h"

#include "common/registry/RegistryKey.h"
#include "platform/CodePages.h"

// The table is stored as ANSI text of the system code page, as every earlier
// version of the program wrote it.
PlugInQuarantineList::SettingsReader PlugInQuarantineList::RegistrySettings()
{
    SettingsReader settings;
    settings.readEnable = []() -> std::optional<DWORD> {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPlugInQuarantineKey);
        return key.ReadDword(L"enable", 1);
    };
    settings.readQuarantinedFiles = [] {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPlugInQuarantineKey);
        NarrowStringTable table;
        std::vector<std::wstring> files;
        if (key.ReadStringListA(L"quarantinedfiles", table) == 0)
            for (const char* file : table)
                files.push_back(AnsiToWide(file));
        return files;
    };
    settings.writeQuarantinedFiles = [](const std::vector<std::wstring>& files) {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPlugInQuarantineKey);
        NarrowStringTable table;
        table.SetOwnsElements(TRUE);
        for (const std::wstring& file : files) {
            const std::string ansi = WideToAnsi(file);
            char* copy = new char[ansi.size() + 1];
            std::copy(ansi.c_str(), ansi.c_str() + ansi.size() + 1, copy);
            table.Add(copy);
        }
        return key.WriteStringListA(L"quarantinedfiles", table) == 0;
    };
    settings.writeEnable = [](DWORD enable) {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPlugInQuarantineKey);
        return key.WriteDword(L"enable", enable) == 0;
    };
    return settings;
}
