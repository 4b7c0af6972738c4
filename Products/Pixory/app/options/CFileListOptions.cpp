#include "app/options/CFileListOptions.h"

CFileListOptions::CFileListOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFileListOptions::~CFileListOptions() = default;

// Opening the key makes it, as every group's load does.
void CFileListOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CFileListOptions::Save() {}

void CFileListOptions::Reset() {}
