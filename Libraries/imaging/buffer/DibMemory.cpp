#include "imaging/buffer/DibMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace {

std::atomic<SIZE_T> blockLimit{0};

bool Refused(SIZE_T bytes)
{
    const SIZE_T limit = blockLimit.load(std::memory_order_relaxed);
    return limit != 0 && bytes > limit;
}

constexpr std::align_val_t kAlignment{16};

// Large pixel blocks are fresh memory from the system, and the first write
// to each page costs a fault; a whole image of small pages costs as much as
// a colour conversion of it. Asking for huge pages before the first touch
// cuts the faults by a factor of 512. Advice only: nothing changes when the
// system says no.
constexpr SIZE_T kHugePage = SIZE_T(2) << 20;

BYTE* AdviseHugePages(BYTE* memory, SIZE_T bytes)
{
    if (!memory || bytes < 2 * kHugePage)
        return memory;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(memory) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    return memory;
}

} // namespace

BYTE* AllocateDibArray(SIZE_T bytes)
{
    if (Refused(bytes))
        return nullptr;
    return AdviseHugePages(new (std::nothrow) BYTE[bytes ? bytes : 1], bytes);
}

void FreeDibArray(BYTE* memory) { delete[] memory; }

BYTE* AllocateDibAligned(SIZE_T bytes)
{
    if (Refused(bytes))
        return nullptr;
    return AdviseHugePages(static_cast<BYTE*>(::operator new[](bytes ? bytes : 1, kAlignment, std::nothrow)), bytes);
}

void FreeDibAligned(BYTE* memory)
{
    if (memory)
        ::operator delete[](memory, kAlignment);
}

void SetDibBlockLimitForTests(SIZE_T bytes) { blockLimit.store(bytes, std::memory_order_relaxed); }
