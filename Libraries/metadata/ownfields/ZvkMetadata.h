#pragma once
// The program's own fields of one image: an owning table of entries, at most
// one per own item type (setting a type again replaces its entry).
#include "common/containers/Table.h"
#include "metadata/ownfields/ZvkMetadataEntry.h"

class ZvkMetadata : public Table<ZvkMetadataEntry> {
public:
    ZvkMetadata();

    // The entry of the type, or null.
    ZvkMetadataEntry* FindEntry(std::uint32_t type) const;
    // Takes the entry, replacing (and freeing) an entry of the same type.
    void SetEntry(ZvkMetadataEntry* entry);
    // The entry of the type, made empty when missing.
    ZvkMetadataEntry& EntryFor(std::uint32_t type);
};
