#include "app/options/CCompareOptions.h"

CCompareOptions::CCompareOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCompareOptions::~CCompareOptions() = default;

// Opening the key makes it, as every group's load does.
void CCompareOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CCompareOptions::Save() {}

void CCompareOptions::Reset() {}
