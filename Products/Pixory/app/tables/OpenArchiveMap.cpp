#include "app/tables/OpenArchiveMap.h"

ArchiveContentsTable* OpenArchiveMap::Find(const std::wstring& key) const
{
    const auto found = archives_.find(key);
    return found == archives_.end() ? nullptr : found->second;
}

bool OpenArchiveMap::Add(const std::wstring& key, ArchiveContentsTable* contents)
{
    return archives_.emplace(key, contents).second;
}

ArchiveContentsTable* OpenArchiveMap::Remove(const std::wstring& key)
{
    const auto found = archives_.find(key);
    if (found == archives_.end())
        return nullptr;
    ArchiveContentsTable* contents = found->second;
    archives_.erase(found);
    return contents;
}

OpenArchiveMap& SharedOpenArchiveMap()
{
    static OpenArchiveMap map;
    return map;
}
