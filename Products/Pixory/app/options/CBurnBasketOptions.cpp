#include "app/options/CBurnBasketOptions.h"

CBurnBasketOptions::CBurnBasketOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CBurnBasketOptions::~CBurnBasketOptions() = default;

// Opening the key makes it, as every group's load does.
void CBurnBasketOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CBurnBasketOptions::Save() {}

void CBurnBasketOptions::Reset() {}
