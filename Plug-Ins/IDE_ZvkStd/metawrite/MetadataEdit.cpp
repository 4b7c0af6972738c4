#include "metawrite/MetadataEdit.h"

#include "metadata/model/MetadataKinds.h"

#include <cstring>

namespace {

void ReadKind(const MD_MetadataList* list, const GUID& kind, std::optional<ByteBlock>& out)
{
    const std::int32_t count = list->GetCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        MD_MetadataItem item{};
        item.structSize = sizeof(MD_MetadataItem);
        if (list->GetItem(list, i, &item) != MD_OK || std::memcmp(&item.kind, &kind, sizeof(GUID)) != 0)
            continue;
        if (item.size > MD_MAX_ITEM_BYTES || (item.size > 0 && !item.data))
            return;
        const auto* data = static_cast<const std::uint8_t*>(item.data);
        out = item.size ? ByteBlock(data, data + item.size) : ByteBlock();
        return;
    }
}

bool Same(const std::optional<ByteBlock>& a, const std::optional<ByteBlock>& b)
{
    const ByteBlock none;
    return (a ? *a : none) == (b ? *b : none);
}

bool KindHolds(const std::optional<ByteBlock>& before, const std::optional<ByteBlock>& after,
               const std::optional<ByteBlock>& asked)
{
    return asked ? Same(after, asked) : Same(after, before);
}

}  // namespace

bool ReadMetadataEdit(const MD_MetadataList* list, MetadataEdit& edit)
{
    if (!list || list->structSize < sizeof(MD_MetadataList) || !list->GetCount || !list->GetItem)
        return false;
    ReadKind(list, MetadataKindGuid::Exif, edit.exif);
    ReadKind(list, MetadataKindGuid::Xmp, edit.xmp);
    ReadKind(list, MetadataKindGuid::Iptc, edit.iptc);
    ReadKind(list, MetadataKindGuid::IccProfile, edit.icc);
    ReadKind(list, MetadataKindGuid::Comment, edit.comment);
    return true;
}

bool HoldsEdit(const MetadataEdit& before, const MetadataEdit& after, const MetadataEdit& edit)
{
    return KindHolds(before.exif, after.exif, edit.exif) && KindHolds(before.xmp, after.xmp, edit.xmp) &&
           KindHolds(before.iptc, after.iptc, edit.iptc) && KindHolds(before.icc, after.icc, edit.icc) &&
           KindHolds(before.comment, after.comment, edit.comment);
}
