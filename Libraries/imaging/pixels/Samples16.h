#pragma once
// 16-bit samples read and written through memcpy: rows of 16-bit samples are
// 2-byte aligned in our buffers, but callers may hand any address.
#include "platform/WinTypes.h"

#include <cstring>

inline WORD Load16(const BYTE* p)
{
    WORD v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void Store16(BYTE* p, unsigned value)
{
    const WORD v = static_cast<WORD>(value);
    std::memcpy(p, &v, 2);
}
