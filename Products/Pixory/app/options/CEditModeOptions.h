#pragma once
// The option group of the edit mode: its icons, 16-bit saving of layered
// files, the choice of the primary GPU and the folders searched for
// Photoshop-compatible filter plug-ins. It does not save when deleted.
#include "app/options/COptionsTemplate.h"
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <string>

class CEditModeOptions : public COptionsTemplate {
public:
    explicit CEditModeOptions(const wchar_t* keyPath);
    ~CEditModeOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    // The per-user plug-in folder under the local application-data folder;
    // empty when that folder is unknown.
    static std::wstring GetThirdPartyPluginFolder();
    // Appends the per-user plug-in folder (even when empty), then the
    // "PluginPath" of every installed Photoshop version that declares one.
    static void AddDefaultPluginPaths(StringTable& paths);

    LONG ShowEditModeIcons = 1;
    LONG SaveZVKCFilesAs16Bits = 0;
    // Owns its strings; kept in stored order.
    StringTable PSPluginPaths;
    LONG UsePrimaryGPU = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
