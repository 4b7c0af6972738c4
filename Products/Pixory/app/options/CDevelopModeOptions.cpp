#include "app/options/CDevelopModeOptions.h"

CDevelopModeOptions::CDevelopModeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CDevelopModeOptions::~CDevelopModeOptions() = default;

// Opening the key makes it, as every group's load does.
void CDevelopModeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CDevelopModeOptions::Save() {}

void CDevelopModeOptions::Reset() {}
