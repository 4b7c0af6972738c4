#include "metalist/MetadataListing.h"

#include "globalmem/GlobalMemory.h"
#include "metadata/model/MetadataKinds.h"
#include "plugins/interface/PlugInCommon.h"

#include <cstring>
#include <vector>

namespace {

const GUID& KindGuid(EmbeddedKind kind)
{
    switch (kind) {
    case EmbeddedKind::Exif:
        return MetadataKindGuid::Exif;
    case EmbeddedKind::Xmp:
        return MetadataKindGuid::Xmp;
    case EmbeddedKind::Iptc:
        return MetadataKindGuid::Iptc;
    case EmbeddedKind::Icc:
        return MetadataKindGuid::IccProfile;
    case EmbeddedKind::Comment:
        return MetadataKindGuid::Comment;
    case EmbeddedKind::PageDescription:
        break;
    }
    return MetadataKindGuid::LayeredProperties;
}

constexpr EmbeddedKind kAllKinds[] = {EmbeddedKind::Exif, EmbeddedKind::Xmp, EmbeddedKind::Iptc,
                                     EmbeddedKind::Icc, EmbeddedKind::Comment, EmbeddedKind::PageDescription};

bool Wanted(const GUID& kind, std::int32_t kindCount, const GUID* kinds)
{
    if (kindCount == 0)
        return true;
    for (std::int32_t i = 0; i < kindCount; ++i)
        if (std::memcmp(&kinds[i], &kind, sizeof(GUID)) == 0)
            return true;
    return false;
}

bool UsableList(const MD_MetadataList* list)
{
    return list && list->structSize >= sizeof(MD_MetadataList) && list->Add;
}

}  // namespace

std::int32_t ListEmbeddedMetadata(const EmbeddedData& data, std::int32_t kindCount, const GUID* kinds,
                                  MD_MetadataList* list)
{
    if (!UsableList(list) || kindCount < 0 || (kindCount > 0 && !kinds))
        return PI_ERR_ARGUMENT;
    for (EmbeddedKind kind : kAllKinds) {
        const EmbeddedBlock* block = data.Find(kind);
        if (!block || !Wanted(KindGuid(kind), kindCount, kinds))
            continue;
        MD_MetadataItem item{};
        item.structSize = sizeof(MD_MetadataItem);
        item.kind = KindGuid(kind);
        item.data = block->bytes.data();
        item.size = block->bytes.size();
        if (list->Add(list, &item) != MD_OK)
            return PI_ERR_GENERAL;
    }
    return PI_OK;
}

HGLOBAL EmbeddedKindList(const EmbeddedData& data, std::uint32_t* count)
{
    *count = 0;
    std::vector<GUID> kinds;
    for (EmbeddedKind kind : kAllKinds)
        if (data.Find(kind))
            kinds.push_back(KindGuid(kind));
    if (kinds.empty())
        return nullptr;
    HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE, kinds.size() * sizeof(GUID));
    void* bytes = list ? GlobalLock(list) : nullptr;
    if (!bytes) {
        if (list)
            GlobalFree(list);
        return nullptr;
    }
    std::memcpy(bytes, kinds.data(), kinds.size() * sizeof(GUID));
    GlobalUnlock(list);
    *count = static_cast<std::uint32_t>(kinds.size());
    return list;
}
