#include "app/options/CGlintbarOptions.h"

CGlintbarOptions::CGlintbarOptions() : COptionsTemplate(kGlintbarKeyPath) { Load(); }

CGlintbarOptions::~CGlintbarOptions() = default;

// Opening the key makes it, as every group's load does.
void CGlintbarOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CGlintbarOptions::Save() {}

void CGlintbarOptions::Reset() {}
