#include "app/tables/DBLocalServerSettings.h"

DBLocalServerSettings::DBLocalServerSettings()
{
    m_key.Open(HKEY_CURRENT_USER, kDBLocalServerKey);
}

DBLocalServerSettings::~DBLocalServerSettings()
{
    m_key.Close();
}

bool DBLocalServerSettings::RebuildIndexesRequested()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_key.ReadDword(kRebuildIndexesValue, 0) != 0;
}

void DBLocalServerSettings::ClearRebuildIndexes()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_key.WriteDword(kRebuildIndexesValue, 0);
}

void DBLocalServerSettings::NoteEngineError(int engineErrorCode)
{
    if (engineErrorCode == kEngineErrorWithoutRebuild)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_key.WriteDword(kRebuildIndexesValue, 1);
}

DWORD DBLocalServerSettings::EngineCacheSize(int mode)
{
    DWORD configured = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        configured = m_key.ReadDword(kCacheSizeValue, 0);
    }
    return configured != 0 ? configured : DefaultEngineCacheSize(mode);
}

DWORD DBLocalServerSettings::DefaultEngineCacheSize(int mode)
{
    switch (mode) {
    case 1:
        return 4194304;
    case 2:
    case 3:
        return 15728640;
    default:
        return 983040;
    }
}

DBLocalServerSettings& SharedDBLocalServerSettings()
{
    static DBLocalServerSettings settings;
    return settings;
}
