#include "app/options/CFolderTreeOptions.h"

CFolderTreeOptions::CFolderTreeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFolderTreeOptions::~CFolderTreeOptions() = default;

// Opening the key makes it, as every group's load does.
void CFolderTreeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CFolderTreeOptions::Save() {}

void CFolderTreeOptions::Reset() {}
