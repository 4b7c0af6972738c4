#include "app/options/CCrawlerOptions.h"

CCrawlerOptions::CCrawlerOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCrawlerOptions::~CCrawlerOptions() = default;

// Opening the key makes it, as every group's load does.
void CCrawlerOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CCrawlerOptions::Save() {}

void CCrawlerOptions::Reset() {}
