#include "app/options/CMoveCopyOptions.h"

CMoveCopyOptions::CMoveCopyOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CMoveCopyOptions::~CMoveCopyOptions() = default;

// Opening the key makes it, as every group's load does.
void CMoveCopyOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CMoveCopyOptions::Save() {}

void CMoveCopyOptions::Reset() {}
