#include "app/options/CColorMgtOptions.h"

CColorMgtOptions::CColorMgtOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CColorMgtOptions::~CColorMgtOptions() = default;

// Opening the key makes it, as every group's load does.
void CColorMgtOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CColorMgtOptions::Save() {}

void CColorMgtOptions::Reset() {}
