#pragma once
// Keeps one rendered GPU image with the rendering context that made it and
// the key it was made for (a rectangle and two key values), and optionally
// a small processor copy of it, scaled so that its shorter side is 300
// pixels, for thumbnails. The layer rendering and the layer palette ask for
// the same result again and again; a lookup answers only when everything
// matches.
//
// The GPU image and context belong to the GPU rendering code; this cache
// sees them only through the two small interfaces below. Every operation
// takes the cache's lock, so lookups from the paint thread and stores from
// rendering threads may overlap; a thumbnail is rendered under the lock.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

#include <memory>
#include <mutex>

// A rendered image; shared references stand for its reference count.
class IRenderedImage {
public:
    virtual ~IRenderedImage() = default;
    // Size in device-independent pixels.
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
};

// The context that renders images; it makes the thumbnail copies.
class IRenderContext {
public:
    virtual ~IRenderContext() = default;
    // The image scaled by `scale` into a cleared `width` x `height` bitmap
    // and read back into a buffer; empty when rendering fails.
    virtual CDIBPtr RenderScaledCopy(const IRenderedImage& image, float scale, LONG width, LONG height) = 0;
};

using RenderedImageRef = std::shared_ptr<IRenderedImage>;
using RenderContextRef = std::shared_ptr<IRenderContext>;

struct RenderedImageKey {
    LONG first = 0;
    LONG second = 0;
    bool operator==(const RenderedImageKey&) const = default;
};

class CRenderedImageCache {
public:
    // The shorter side of a thumbnail.
    static constexpr double kThumbnailSide = 300.0;

    CRenderedImageCache() { Reset(); }
    CRenderedImageCache(const CRenderedImageCache&) = delete;
    CRenderedImageCache& operator=(const CRenderedImageCache&) = delete;

    // Drops the image, context and thumbnail; the index key becomes -1.
    void Reset();
    // The image when `context` is the stored one (the same object) and the
    // rectangle and key are equal; else null. The index key is not compared.
    RenderedImageRef Lookup(const RenderContextRef& context, const RECT& rect, const RenderedImageKey& key) const;
    // Resets when `mode` is 0 or 1 and the stored index key is at least
    // `index`; any other mode does nothing.
    void InvalidateFrom(int mode, LONG index);
    // Replaces everything; the thumbnail is made only when asked for and a
    // context is given, else it is emptied.
    void Store(RenderedImageRef image, RenderContextRef context, LONG index, const RECT& rect,
               const RenderedImageKey& key, bool makeThumbnail);

    CDIBPtr GetThumbnail() const;
    LONG GetIndexKey() const;

    // The thumbnail size for an image: scale = max(300 / W, 300 / H), sides
    // truncated, so the shorter side is 300 (small images are enlarged).
    // False for an image without area.
    static bool ThumbnailSize(double width, double height, double* scale, LONG* thumbWidth, LONG* thumbHeight);

private:
    mutable std::mutex lock_;
    RenderedImageRef image_;
    RenderContextRef context_;
    LONG index_ = -1;
    RenderedImageKey key_;
    RECT rect_{};
    CDIBPtr thumbnail_;
};
