#pragma once
// The local catalogue engine's two settings, DWORD values of the per-user key
// "Software\Zvk Systems\DBLocalServer" (created when missing), read again at
// each use so that changes take effect without a restart. Catalogue
// connections on several threads use them; each call holds the object's lock.
#include "common/registry/RegistryKey.h"

#include <mutex>

inline constexpr wchar_t kDBLocalServerKey[] = L"Software\\Zvk Systems\\DBLocalServer";
inline constexpr wchar_t kRebuildIndexesValue[] = L"RebuildIndexes";
inline constexpr wchar_t kCacheSizeValue[] = L"CBCacheSize";

// The table engine's code for an error that does not call for rebuilt
// indexes.
constexpr int kEngineErrorWithoutRebuild = -200;

class DBLocalServerSettings
{
public:
    // Opens (creating) the key under HKEY_CURRENT_USER.
    DBLocalServerSettings();
    // Closes the key.
    ~DBLocalServerSettings();
    DBLocalServerSettings(const DBLocalServerSettings&) = delete;
    DBLocalServerSettings& operator=(const DBLocalServerSettings&) = delete;

    // Read when a connection is opened while no other is open: true when the
    // tables are to be opened with their indexes rebuilt.
    bool RebuildIndexesRequested();
    // After such an opening succeeded.
    void ClearRebuildIndexes();
    // Every error the table engine reports, except -200, asks for rebuilt
    // indexes at the next such opening.
    void NoteEngineError(int engineErrorCode);

    // The engine's memory-optimisation size for a connection of `mode`:
    // "CBCacheSize" when set and not 0, else the mode's default.
    DWORD EngineCacheSize(int mode);
    static DWORD DefaultEngineCacheSize(int mode);

private:
    std::mutex m_lock;
    CRegistryKey m_key;
};

DBLocalServerSettings& SharedDBLocalServerSettings();
