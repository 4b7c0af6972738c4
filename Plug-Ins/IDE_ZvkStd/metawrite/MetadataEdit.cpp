#include "metawrite/MetadataEdit.h"

#include "encoder/PageMetadata.h"
#include "metadata/model/MetadataKinds.h"

namespace {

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
    edit.exif = FindItemBytes(list, MetadataKindGuid::Exif);
    edit.xmp = FindItemBytes(list, MetadataKindGuid::Xmp);
    edit.iptc = FindItemBytes(list, MetadataKindGuid::Iptc);
    edit.icc = FindItemBytes(list, MetadataKindGuid::IccProfile);
    edit.comment = FindItemBytes(list, MetadataKindGuid::Comment);
    return true;
}

bool HoldsEdit(const MetadataEdit& before, const MetadataEdit& after, const MetadataEdit& edit)
{
    return KindHolds(before.exif, after.exif, edit.exif) && KindHolds(before.xmp, after.xmp, edit.xmp) &&
           KindHolds(before.iptc, after.iptc, edit.iptc) && KindHolds(before.icc, after.icc, edit.icc) &&
           KindHolds(before.comment, after.comment, edit.comment);
}
