#pragma once
// The soft elliptical mask of the gradient tool: a new Grey8 mask of
// `size`, black (0) inside an ellipse and white (255) outside, or the other
// way round with `invert`, its edge blurred by `featherPercent` of its mean
// half-axis. The ellipse's long axis runs from `first` to `second` (its
// length the height before rotation), `width` across; points are in buffer
// coordinates (rows bottom up). Empty on failure or cancellation.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/GeometryRecords.h"

CDIBPtr MakeEllipseMask(SIZE size, POINT first, POINT second, double width, bool invert, double featherPercent,
                        ImagingProgressCallback progress = nullptr, void* context = nullptr);
