#pragma once
// The plug-in host's list of quarantined plug-in files, read from the
// per-user key "Software\Zvk Systems\PlugIns\V2\Quarantine" when it is built
// and never written back by it.
#include "platform/WinTypes.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t kPlugInQuarantineKey[] = L"Software\\Zvk Systems\\PlugIns\\V2\\Quarantine";

class PlugInQuarantineList
{
public:
    // Reads the key's values; the plug-in host wires them to the registry.
    struct SettingsReader
    {
        std::function<std::optional<DWORD>()> readEnable;                   // "enable"
        std::function<std::vector<std::wstring>()> readQuarantinedFiles;   // "quarantinedfiles"
    };

    explicit PlugInQuarantineList(const SettingsReader& reader);

    // "enable", 1 when the value is missing.
    bool IsEnabled() const;
    std::vector<std::wstring> QuarantinedFiles() const;

private:
    mutable std::mutex lock_;
    DWORD enable_ = 1;
    std::vector<std::wstring> quarantinedFiles_;
};
