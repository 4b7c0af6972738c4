#pragma once
// The row loop of the converters: every memory row once, progress after
// each row. A parallel loop splits the rows statically (ParallelRows); only
// the block holding row 0 reports, and a zero answer makes every worker
// skip the rows it has not started.
#include "imaging/buffer/ImagingProgress.h"

#include <functional>

// False when the callback cancelled.
bool ForEachRow(LONG rows, bool parallel, ImagingProgressCallback progress, void* context,
                const std::function<void(LONG row)>& body);
