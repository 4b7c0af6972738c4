#include "app/options/CMediaOptions.h"

CMediaOptions::CMediaOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CMediaOptions::~CMediaOptions() = default;

// Opening the key makes it, as every group's load does.
void CMediaOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CMediaOptions::Save() {}

void CMediaOptions::Reset() {}
