#include "app/options/COnlineOptions.h"

namespace {

std::wstring OnlineKeyPath(const wchar_t* storeKeyPath)
{
    return std::wstring(storeKeyPath ? storeKeyPath : L"") + L"\\ZvkOnline";
}

}  // namespace

COnlineOptions::COnlineOptions(const wchar_t* storeKeyPath) : COptionsTemplate(OnlineKeyPath(storeKeyPath).c_str())
{
    Load();
}

COnlineOptions::~COnlineOptions() = default;

// Opening the key makes it, as every group's load does.
void COnlineOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void COnlineOptions::Save() {}

void COnlineOptions::Reset() {}
