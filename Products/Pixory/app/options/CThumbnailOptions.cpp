#include "app/options/CThumbnailOptions.h"

CThumbnailOptions::CThumbnailOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CThumbnailOptions::~CThumbnailOptions() = default;

// Opening the key makes it, as every group's load does.
void CThumbnailOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CThumbnailOptions::Save() {}

void CThumbnailOptions::Reset() {}
