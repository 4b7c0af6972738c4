#include "app/options/CDisplayOptions.h"

CDisplayOptions::CDisplayOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CDisplayOptions::~CDisplayOptions() = default;

// Opening the key makes it, as every group's load does.
void CDisplayOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CDisplayOptions::Save() {}

void CDisplayOptions::Reset() {}
