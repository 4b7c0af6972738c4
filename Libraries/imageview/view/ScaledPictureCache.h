#pragma once
// The whole page scaled to the current zoom, kept so that scrolling and
// repainting copy pixels instead of scaling them again: a paint rectangle
// is one blit from the cache. The cache is rebuilt only when what it was
// built from changes (buffer, zoom ratio, scaling, gamma, colour transform,
// warnings); a picture whose scaled form would exceed the size limit is not
// cached, and the caller scales the paint rectangle alone.
#include "imageview/view/ViewBitmapDrawing.h"
#include "imageview/view/ViewRows.h"

#include <cstdint>

struct ScaledPictureKey {
    const void* buffer = nullptr;   // the decoded buffer's identity
    LONG sourceWidth = 0;
    LONG sourceHeight = 0;
    LONG width = 0;                 // scaled size
    LONG height = 0;
    ViewScaling scaling = ViewScaling::Reduce;
    double gamma = 1.0;
    const void* transform = nullptr;   // the monitor's colour manager
    ExposureWarnings warnings;
    bool operator==(const ScaledPictureKey&) const = default;
};

class ScaledPictureCache {
public:
    // Scaled pictures above this many pixels are never cached.
    static constexpr std::int64_t kMaxPixels = 40LL * 1000 * 1000;

    // True when the picture of `key` is cached (building it when needed and
    // allowed); false when the caller has to scale the rectangle itself.
    bool Prepare(const ScaledPictureKey& key, const CDIBPtr& dib, const ViewDrawOptions& options);
    // Copies `screen` (client coordinates; the scaled picture's origin lies
    // at -scroll) from the cached picture.
    void Draw(HDC dc, const RECT& screen, POINT scroll) const;
    void Forget();
    bool Holds(const ScaledPictureKey& key) const { return valid_ && key == key_; }
    int BuildCount() const { return builds_; }
    const ViewRows& Rows() const { return rows_; }

private:
    ScaledPictureKey key_;
    ViewRows rows_;
    bool valid_ = false;
    int builds_ = 0;
};
