#include "metadata/ownfields/ZvkMetadata.h"

ZvkMetadata::ZvkMetadata()
{
    SetOwnsElements(TRUE);
}

ZvkMetadataEntry* ZvkMetadata::FindEntry(std::uint32_t type) const
{
    for (ZvkMetadataEntry* entry : *this)
        if (entry->Type() == type)
            return entry;
    return nullptr;
}

void ZvkMetadata::SetEntry(ZvkMetadataEntry* entry)
{
    if (entry == nullptr)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i)->Type() == entry->Type()) {
            DeleteAt(i);
            break;
        }
    }
    Add(entry);
}

ZvkMetadataEntry& ZvkMetadata::EntryFor(std::uint32_t type)
{
    if (ZvkMetadataEntry* entry = FindEntry(type))
        return *entry;
    auto* entry = new ZvkMetadataEntry(type);
    Add(entry);
    return *entry;
}
