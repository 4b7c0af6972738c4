#include "app/options/CSearchOptions.h"

CSearchOptions::CSearchOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CSearchOptions::~CSearchOptions() = default;

// Opening the key makes it, as every group's load does.
void CSearchOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CSearchOptions::Save() {}

void CSearchOptions::Reset() {}
