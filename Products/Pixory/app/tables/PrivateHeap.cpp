#include "app/tables/PrivateHeap.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<bool> g_heapExists{false};
}

PrivateHeap& PrivateHeap::Instance()
{
    // Never destroyed: blocks may still be freed while statics are torn down.
    static PrivateHeap* heap = [] {
        auto* made = new PrivateHeap();
        g_heapExists.store(true, std::memory_order_release);
        return made;
    }();
    return *heap;
}

bool PrivateHeap::Exists()
{
    return g_heapExists.load(std::memory_order_acquire);
}

void* PrivateHeap::Allocate(std::size_t bytes)
{
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void PrivateHeap::Free(void* block)
{
    std::free(block);
}
