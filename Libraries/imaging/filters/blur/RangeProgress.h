#pragma once
// Progress of a step that fills one stretch [start, end] of a longer bar:
// the callback hears (context, percent, 100) with percent the truncated
// (fraction x (end - start) + start) x 100.
#include "imaging/buffer/ImagingProgress.h"

// True without a callback; false when the callback answers zero (cancel).
bool ReportRangePercent(ImagingProgressCallback progress, void* context, double fraction, double start, double end);
