#pragma once
// The parallel loop of the pixel helpers: rows split statically into one
// block per worker, each block written by one thread only, the first block
// on the calling thread. No lock is taken.
#include "platform/WinTypes.h"

#include <functional>

// Calls `body(first, end)` for disjoint blocks covering rows 0 ... rows - 1.
// `workers` 0 means one per processor, or the limit of the calling thread's
// ParallelRowsLimit when one is alive.
void ParallelRows(LONG rows, const std::function<void(LONG first, LONG end)>& body, int workers = 0);

// While alive, loops started on this thread without a worker count use at
// most `workers` threads; lets measurements compare thread counts through
// operations that take none.
class ParallelRowsLimit {
public:
    explicit ParallelRowsLimit(int workers);
    ~ParallelRowsLimit();
    ParallelRowsLimit(const ParallelRowsLimit&) = delete;
    ParallelRowsLimit& operator=(const ParallelRowsLimit&) = delete;

private:
    int previous_;
};
