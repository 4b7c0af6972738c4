#include "encoder/PageMetadata.h"

#include <cstring>

bool FindPageMetadata(const MD_MetadataList* list, const GUID& kind, std::vector<std::uint8_t>* bytes)
{
    if (!list || list->structSize < sizeof(MD_MetadataList) || !list->GetCount || !list->GetItem)
        return false;
    const std::int32_t count = list->GetCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        MD_MetadataItem item{};
        item.structSize = sizeof(MD_MetadataItem);
        if (list->GetItem(list, i, &item) != MD_OK || std::memcmp(&item.kind, &kind, sizeof(GUID)) != 0)
            continue;
        if (!item.data || item.size == 0 || item.size > MD_MAX_ITEM_BYTES)
            return false;
        const auto* data = static_cast<const std::uint8_t*>(item.data);
        bytes->assign(data, data + item.size);
        return true;
    }
    return false;
}
