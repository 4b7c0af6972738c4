#include "app/options/CFileCacheOptions.h"

#include "app/options/OptionsFolders.h"

#include <memory>

namespace {

std::wstring ReadText(const CRegistryKey& key, const wchar_t* name)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? text.get() : L"";
}

}  // namespace

CFileCacheOptions::CFileCacheOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CFileCacheOptions::~CFileCacheOptions() { SaveChangedValues(); }

std::wstring CFileCacheOptions::GetDefaultThumbCachePath()
{
    return PathUnderFolder(GetRoamingAppDataFolder(), L"Zvk Systems/Pixory/Cache");
}

void CFileCacheOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    ThumbCachePath = ReadText(key, L"ThumbCachePath");
    ThumbCacheOldFiles = ReadText(key, L"ThumbCacheOldFiles");
    if (ThumbCachePath.empty())
        ThumbCachePath = GetDefaultThumbCachePath();
    RememberLoadedValues();
}

void CFileCacheOptions::Save() { SaveAllValues(); }

void CFileCacheOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteString(L"ThumbCachePath", ThumbCachePath);
    writer.WriteString(L"ThumbCacheOldFiles", ThumbCacheOldFiles);
}

void CFileCacheOptions::Reset() {}
