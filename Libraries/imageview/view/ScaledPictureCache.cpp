#include "imageview/view/ScaledPictureCache.h"

bool ScaledPictureCache::Prepare(const ScaledPictureKey& key, const CDIBPtr& dib, const ViewDrawOptions& options)
{
    if (Holds(key))
        return true;
    valid_ = false;
    if (static_cast<std::int64_t>(key.width) * key.height > kMaxPixels) {
        rows_.Clear();
        return false;
    }
    if (!ScaleRegion(dib, RECT{0, 0, key.sourceWidth, key.sourceHeight}, key.width, key.height, key.scaling, options,
                     rows_))
        return false;
    key_ = key;
    valid_ = true;
    ++builds_;
    return true;
}

void ScaledPictureCache::Draw(HDC dc, const RECT& screen, POINT scroll) const
{
    if (!valid_)
        return;
    rows_.Blit(dc, screen.left, screen.top,
               RECT{screen.left + scroll.x, screen.top + scroll.y, screen.right + scroll.x, screen.bottom + scroll.y});
}

void ScaledPictureCache::Forget()
{
    valid_ = false;
    rows_.Clear();
}
