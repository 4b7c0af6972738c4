#include "metadata/exif/ExifMetadata.h"

ExifMetadata::ExifMetadata() : Table<MetadataTagEntry>(kInitialCapacity)
{
    SetOwnsElements(TRUE);
}

MetadataTagEntry* ExifMetadata::FindEntry(std::uint16_t tag) const
{
    int low = 0;
    int high = GetCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (GetAt(middle)->Tag() < tag)
            low = middle + 1;
        else
            high = middle;
    }
    return low < GetCount() && GetAt(low)->Tag() == tag ? GetAt(low) : nullptr;
}

int ExifMetadata::AddSorted(MetadataTagEntry* entry)
{
    const int index = Table<MetadataTagEntry>::AddSorted(
        entry, [](const MetadataTagEntry* a, const MetadataTagEntry* b) { return a->Tag() < b->Tag(); });
    if (index < 0)
        delete entry;
    return index;
}
