#include "app/options/CGenericOptions.h"

CGenericOptions::CGenericOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CGenericOptions::~CGenericOptions() = default;

// Opening the key makes it, as every group's load does.
void CGenericOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CGenericOptions::Save() {}

void CGenericOptions::Reset() {}
