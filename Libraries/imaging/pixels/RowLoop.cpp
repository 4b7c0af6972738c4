#include "imaging/pixels/RowLoop.h"

#include "imaging/helpers/ParallelRows.h"

#include <atomic>

bool ForEachRow(LONG rows, bool parallel, ImagingProgressCallback progress, void* context,
                const std::function<void(LONG row)>& body)
{
    std::atomic<int> cancelled{0};
    auto block = [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            if (cancelled.load(std::memory_order_relaxed))
                return;
            body(y);
            if (first == 0 && progress && !progress(context, static_cast<DWORD>(y), static_cast<DWORD>(rows)))
                cancelled.store(1);
        }
    };
    if (parallel)
        ParallelRows(rows, block);
    else if (rows > 0)
        block(0, rows);
    return cancelled.load() == 0;
}
