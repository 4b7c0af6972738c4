#pragma once
// The EXIF entries of one image, sorted by tag (equal tags in the order they
// were added). The table owns its entries.
#include "common/containers/Table.h"
#include "metadata/exif/MetadataTagEntry.h"

class ExifMetadata : public Table<MetadataTagEntry> {
public:
    ExifMetadata();

    // The first entry with the tag, or null.
    MetadataTagEntry* FindEntry(std::uint16_t tag) const;
    // Takes the entry and keeps the order by tag, after entries of the same
    // tag; its index, or -1 when it could not be added (it is then freed).
    int AddSorted(MetadataTagEntry* entry);
};
