#include "encoder/PageMetadata.h"

#include "metadata/model/MetadataKinds.h"
#include "metawrite/PhotoshopResources.h"

#include <cstring>

namespace {

std::vector<std::uint8_t> FindItem(const MD_MetadataList* list, const GUID& kind)
{
    return FindItemBytes(list, kind).value_or(std::vector<std::uint8_t>());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FindItemBytes(const MD_MetadataList* list, const GUID& kind)
{
    const std::int32_t count = list->GetCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        MD_MetadataItem item{};
        item.structSize = sizeof(MD_MetadataItem);
        if (list->GetItem(list, i, &item) != MD_OK || std::memcmp(&item.kind, &kind, sizeof(GUID)) != 0)
            continue;
        if (item.size > MD_MAX_ITEM_BYTES || (item.size > 0 && !item.data))
            return std::nullopt;
        const auto* data = static_cast<const std::uint8_t*>(item.data);
        return item.size ? std::vector<std::uint8_t>(data, data + item.size) : std::vector<std::uint8_t>();
    }
    return std::nullopt;
}

PageMetadata ReadPageMetadata(const MD_MetadataList* list)
{
    PageMetadata metadata;
    if (!list || list->structSize < sizeof(MD_MetadataList) || !list->GetCount || !list->GetItem)
        return metadata;
    metadata.exif = FindItem(list, MetadataKindGuid::Exif);
    const std::vector<std::uint8_t> xmp = FindItem(list, MetadataKindGuid::Xmp);
    metadata.xmp.assign(xmp.begin(), xmp.end());
    metadata.icc = FindItem(list, MetadataKindGuid::IccProfile);
    const std::vector<std::uint8_t> comment = FindItem(list, MetadataKindGuid::Comment);
    metadata.comment.assign(comment.begin(), comment.end());
    std::vector<PhotoshopResource> resources;
    SetIptcResources(resources, FindItem(list, MetadataKindGuid::Iptc));
    if (!resources.empty())
        metadata.photoshopResources = WritePhotoshopResources(resources);
    return metadata;
}
