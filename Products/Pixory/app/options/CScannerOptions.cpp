#include "app/options/CScannerOptions.h"

CScannerOptions::CScannerOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CScannerOptions::~CScannerOptions() = default;

// Opening the key makes it, as every group's load does.
void CScannerOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CScannerOptions::Save() {}

void CScannerOptions::Reset() {}
