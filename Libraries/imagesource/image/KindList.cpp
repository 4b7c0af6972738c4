#include "imagesource/image/KindList.h"

#include "globalmem/GlobalMemory.h"

#include <cstring>

bool KindListHolds(HGLOBAL list, std::uint32_t count, const GUID& kind)
{
    if (!list || count == 0)
        return false;
    const std::uint64_t fits = GlobalSize(list) / sizeof(GUID);
    const auto* kinds = static_cast<const GUID*>(GlobalLock(list));
    if (!kinds)
        return false;
    bool found = false;
    for (std::uint64_t i = 0; i < count && i < fits && !found; ++i) {
        GUID entry;
        std::memcpy(&entry, kinds + i, sizeof(GUID));
        found = entry == kind;
    }
    GlobalUnlock(list);
    return found;
}
