#include "app/options/CFileCacheOptions.h"

CFileCacheOptions::CFileCacheOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFileCacheOptions::~CFileCacheOptions() = default;

// Opening the key makes it, as every group's load does.
void CFileCacheOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CFileCacheOptions::Save() {}

void CFileCacheOptions::Reset() {}
