#include "app/options/CFileOperationOptions.h"

CFileOperationOptions::CFileOperationOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFileOperationOptions::~CFileOperationOptions() = default;

// Opening the key makes it, as every group's load does.
void CFileOperationOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CFileOperationOptions::Save() {}

void CFileOperationOptions::Reset() {}
