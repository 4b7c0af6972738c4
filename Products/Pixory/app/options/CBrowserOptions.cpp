#include "app/options/CBrowserOptions.h"

CBrowserOptions::CBrowserOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CBrowserOptions::~CBrowserOptions() = default;

// Opening the key makes it, as every group's load does.
void CBrowserOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CBrowserOptions::Save() {}

void CBrowserOptions::Reset() {}
