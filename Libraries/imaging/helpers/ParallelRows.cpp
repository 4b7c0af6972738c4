#include "imaging/helpers/ParallelRows.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this many rows a thread costs more than it saves.
constexpr LONG kRowsPerWorker = 16;

thread_local int tWorkerLimit = 0;

} // namespace

void ParallelRows(LONG rows, const std::function<void(LONG first, LONG end)>& body, int workers)
{
    if (rows <= 0)
        return;
    if (workers <= 0)
        workers = tWorkerLimit;
    if (workers <= 0)
        workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    workers = static_cast<int>(std::min<LONG>(workers, std::max<LONG>(1, rows / kRowsPerWorker)));
    if (workers == 1) {
        body(0, rows);
        return;
    }
    auto blockStart = [&](int w) { return static_cast<LONG>(static_cast<long long>(rows) * w / workers); };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers - 1));
    for (int w = 1; w < workers; ++w)
        threads.emplace_back([&, w] { body(blockStart(w), blockStart(w + 1)); });
    body(0, blockStart(1));
    for (std::thread& t : threads)
        t.join();
}

ParallelRowsLimit::ParallelRowsLimit(int workers) : previous_(tWorkerLimit) { tWorkerLimit = workers; }

ParallelRowsLimit::~ParallelRowsLimit() { tWorkerLimit = previous_; }
