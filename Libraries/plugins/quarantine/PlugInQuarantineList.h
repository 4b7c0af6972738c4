#pragma once
// The plug-in host's quarantine record: the image files that made a decoder
// crash, which are never handed to a decoder again, and the map from open
// decoder handles to the files they were opened for, so that a fault can
// name its file. One per process, made at start-up from the per-user key
// "Software\Zvk Systems\PlugIns\V2\Quarantine".
//
// File identity is case-sensitive here, as the file system is; a handle is
// known by its module and its full 64-bit value, so two modules' handles or
// two handles that differ only above 32 bits never name each other's file.
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr wchar_t kPlugInQuarantineKey[] = L"Software\\Zvk Systems\\PlugIns\\V2\\Quarantine";

class PlugInQuarantineList
{
public:
    // The key's values; FromRegistry wires them to the registry, tests to
    // their own storage.
    struct SettingsReader
    {
        std::function<std::optional<DWORD>()> readEnable;                   // "enable"
        std::function<std::vector<std::wstring>()> readQuarantinedFiles;   // "quarantinedfiles"
        std::function<bool(const std::vector<std::wstring>&)> writeQuarantinedFiles;
        std::function<bool(DWORD)> writeEnable;                              // "enable"
        // Asks the person whether the file should be quarantined (not asked
        // when silent); without it the answer is no.
        std::function<bool(const std::wstring& fileName)> askToQuarantine;
    };

    explicit PlugInQuarantineList(const SettingsReader& reader);
    // Reads and writes the per-user key; asks through a message box.
    static SettingsReader RegistrySettings();

    // "enable", 1 when the value is missing.
    bool IsEnabled() const;
    std::vector<std::wstring> QuarantinedFiles() const;

    // True when enabled and `path` (a file path, not the name of a memory
    // source) is in the table.
    bool IsQuarantined(const std::wstring& path) const;
    // Remembers the file an open handle of `module` belongs to.
    void RegisterOpenImage(const void* module, std::uint64_t handle, const std::wstring& path);
    void ForgetOpenImage(const void* module, std::uint64_t handle);
    // Adds the path when enabled and (silent, or the person agrees); the
    // table is read again first and written back. True when added.
    bool Quarantine(const std::wstring& path, bool silent);
    // The quarantined files dialog: reads the stored table afresh (the table
    // is emptied when none is stored), takes one file out of the table in
    // memory, and stores the switch and the table.
    void Reload();
    bool RemoveFile(std::size_t index);
    void Save(bool enable);

    // The same for the file a handle was opened for.
    bool QuarantineByHandle(const void* module, std::uint64_t handle, bool silent);

private:
    static bool IsFilePath(const std::wstring& path);

    mutable std::mutex lock_;
    SettingsReader settings_;
    DWORD enable_ = 1;
    std::vector<std::wstring> quarantinedFiles_;
    std::map<std::pair<const void*, std::uint64_t>, std::wstring> openImages_;
};
