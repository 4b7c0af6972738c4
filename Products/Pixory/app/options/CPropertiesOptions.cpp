#include "app/options/CPropertiesOptions.h"

CPropertiesOptions::CPropertiesOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CPropertiesOptions::~CPropertiesOptions() = default;

// Opening the key makes it, as every group's load does.
void CPropertiesOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CPropertiesOptions::Save() {}

void CPropertiesOptions::Reset() {}
