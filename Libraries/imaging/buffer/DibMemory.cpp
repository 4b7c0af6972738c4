#include "imaging/buffer/DibMemory.h"

#include <atomic>
#include <new>

namespace {

std::atomic<SIZE_T> blockLimit{0};

bool Refused(SIZE_T bytes)
{
    const SIZE_T limit = blockLimit.load(std::memory_order_relaxed);
    return limit != 0 && bytes > limit;
}

constexpr std::align_val_t kAlignment{16};

} // namespace

BYTE* AllocateDibArray(SIZE_T bytes)
{
    if (Refused(bytes))
        return nullptr;
    return new (std::nothrow) BYTE[bytes ? bytes : 1];
}

void FreeDibArray(BYTE* memory) { delete[] memory; }

BYTE* AllocateDibAligned(SIZE_T bytes)
{
    if (Refused(bytes))
        return nullptr;
    return static_cast<BYTE*>(::operator new[](bytes ? bytes : 1, kAlignment, std::nothrow));
}

void FreeDibAligned(BYTE* memory)
{
    if (memory)
        ::operator delete[](memory, kAlignment);
}

void SetDibBlockLimitForTests(SIZE_T bytes) { blockLimit.store(bytes, std::memory_order_relaxed); }
