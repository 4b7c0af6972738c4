#include "app/options/CViewerOptions.h"

CViewerOptions::CViewerOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CViewerOptions::~CViewerOptions() = default;

// Opening the key makes it, as every group's load does.
void CViewerOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CViewerOptions::Save() {}

void CViewerOptions::Reset() {}
