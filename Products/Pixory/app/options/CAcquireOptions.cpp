#include "app/options/CAcquireOptions.h"

CAcquireOptions::CAcquireOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CAcquireOptions::~CAcquireOptions() = default;

// Opening the key makes it, as every group's load does.
void CAcquireOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CAcquireOptions::Save() {}

void CAcquireOptions::Reset() {}
