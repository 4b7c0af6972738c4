#pragma once
// The folder model's open archives: an archive's key text (compared exactly)
// to its contents table. Read and changed only under the archive folder's
// global lock, so it takes none of its own.
//
// The contents table belongs to the archive folder: removing an archive
// hands its table back, and the archive folder empties the table's temporary
// extraction folder and frees it.
#include <string>
#include <unordered_map>

struct ArchiveContentsTable;

class OpenArchiveMap
{
public:
    // Null when the archive is not open.
    ArchiveContentsTable* Find(const std::wstring& key) const;
    // Replaces no entry: false when the key is already there.
    bool Add(const std::wstring& key, ArchiveContentsTable* contents);
    // The removed archive's table; null when it was not there.
    ArchiveContentsTable* Remove(const std::wstring& key);
    std::size_t Count() const { return archives_.size(); }

private:
    std::unordered_map<std::wstring, ArchiveContentsTable*> archives_;
};

OpenArchiveMap& SharedOpenArchiveMap();
