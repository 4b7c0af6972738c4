#include "app/options/CPhotosOptions.h"

CPhotosOptions::CPhotosOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CPhotosOptions::~CPhotosOptions() = default;

// Opening the key makes it, as every group's load does.
void CPhotosOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CPhotosOptions::Save() {}

void CPhotosOptions::Reset() {}
