#include "imaging/cache/RenderedImageCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CRenderedImageCache::Reset()
{
    std::lock_guard<std::mutex> guard(lock_);
    image_.reset();
    context_.reset();
    index_ = -1;
    key_ = RenderedImageKey{};
    rect_ = RECT{};
    thumbnail_.Release();
}

RenderedImageRef CRenderedImageCache::Lookup(const RenderContextRef& context, const RECT& rect,
                                             const RenderedImageKey& key) const
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!image_ || context != context_ || rect.left != rect_.left || rect.top != rect_.top ||
        rect.right != rect_.right || rect.bottom != rect_.bottom || !(key == key_))
        return nullptr;
    return image_;
}

void CRenderedImageCache::InvalidateFrom(int mode, LONG index)
{
    if (mode != 0 && mode != 1)
        return;
    bool stale;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stale = index_ >= index;
    }
    if (stale)
        Reset();
}

bool CRenderedImageCache::ThumbnailSize(double width, double height, double* scale, LONG* thumbWidth,
                                        LONG* thumbHeight)
{
    const double w = std::trunc(width), h = std::trunc(height);
    if (!(w >= 1.0) || !(h >= 1.0))
        return false;
    const double s = std::max(kThumbnailSide / w, kThumbnailSide / h);
    *scale = s;
    *thumbWidth = static_cast<LONG>(std::trunc(w * s));
    *thumbHeight = static_cast<LONG>(std::trunc(h * s));
    return true;
}

void CRenderedImageCache::Store(RenderedImageRef image, RenderContextRef context, LONG index, const RECT& rect,
                                const RenderedImageKey& key, bool makeThumbnail)
{
    RenderedImageRef previous;
    {
        std::lock_guard<std::mutex> guard(lock_);
        previous = std::exchange(image_, std::move(image));
        context_ = std::move(context);
        index_ = index;
        rect_ = rect;
        key_ = key;
        thumbnail_.Release();
        double scale = 0;
        LONG width = 0, height = 0;
        if (makeThumbnail && context_ && image_ &&
            ThumbnailSize(image_->GetWidth(), image_->GetHeight(), &scale, &width, &height))
            thumbnail_ = context_->RenderScaledCopy(*image_, static_cast<float>(scale), width, height);
    }
    // The image replaced goes outside the lock: its release may be long.
}

CDIBPtr CRenderedImageCache::GetThumbnail() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return thumbnail_;
}

LONG CRenderedImageCache::GetIndexKey() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return index_;
}
