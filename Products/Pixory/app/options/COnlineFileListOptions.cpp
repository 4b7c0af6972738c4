#include "app/options/COnlineFileListOptions.h"

COnlineFileListOptions::COnlineFileListOptions(const wchar_t* keyPath, const CLockedRef<CFileListOptions>& base)
    : COptionsTemplate(keyPath), m_base(base)
{
    Load();
}

COnlineFileListOptions::~COnlineFileListOptions() = default;

// Opening the key makes it, as every group's load does.
void COnlineFileListOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void COnlineFileListOptions::Save() {}

void COnlineFileListOptions::Reset() {}
