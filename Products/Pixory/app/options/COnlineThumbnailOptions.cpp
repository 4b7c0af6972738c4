#include "app/options/COnlineThumbnailOptions.h"

COnlineThumbnailOptions::COnlineThumbnailOptions(const wchar_t* keyPath, const CLockedRef<CThumbnailOptions>& base)
    : COptionsTemplate(keyPath), m_base(base)
{
    Load();
}

COnlineThumbnailOptions::~COnlineThumbnailOptions() = default;

// Opening the key makes it, as every group's load does.
void COnlineThumbnailOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void COnlineThumbnailOptions::Save() {}

void COnlineThumbnailOptions::Reset() {}
