#include "app/options/CEditModeOptions.h"

CEditModeOptions::CEditModeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CEditModeOptions::~CEditModeOptions() = default;

// Opening the key makes it, as every group's load does.
void CEditModeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CEditModeOptions::Save() {}

void CEditModeOptions::Reset() {}
