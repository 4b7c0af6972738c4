#pragma once
// New buffers of another size: through the resample filter, the quick
// viewing resize, or by nearest neighbour. Empty on any failure or
// cancellation; the source is never changed.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/WinTypes.h"

// The resample filter at width x height with `method` (the filter's mode
// numbers).
CDIBPtr ResampleDIB(const CDIBPtr& source, LONG width, LONG height, int method,
                    ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The quick resize of pictures that are only looked at: 24-bit colour,
// RGBA32 sources keeping their alpha. `method` is not used by that resize.
CDIBPtr ResizeDIB(const CDIBPtr& source, LONG width, LONG height, int method);
// Type 2 resamples with `method`; type 3 copies the nearest pixels in the
// source's format (progress after each row: row, source height). A target
// larger than the source either way always resamples. Types 0 and 1 (the
// area shrink) are not available yet and give an empty handle. `option`
// is accepted for callers and not used.
CDIBPtr ScaleDIB(const CDIBPtr& source, LONG width, LONG height, int type, ImagingProgressCallback progress,
                 void* context, int method, int option);
