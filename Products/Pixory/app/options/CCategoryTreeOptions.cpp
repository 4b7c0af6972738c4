#include "app/options/CCategoryTreeOptions.h"

CCategoryTreeOptions::CCategoryTreeOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCategoryTreeOptions::~CCategoryTreeOptions() = default;

// Opening the key makes it, as every group's load does.
void CCategoryTreeOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CCategoryTreeOptions::Save() {}

void CCategoryTreeOptions::Reset() {}
