#pragma once
// Formats without a streaming library read the whole file at once: small
// next to their decoded page, and simple to bound.
#include "decoder/DataSource.h"

#include <cstdint>

// The file's bytes once the host has them all, or null.
inline const std::uint8_t* WholeFile(DataSource& source)
{
    return source.Size() > 0 && source.Ensure(source.Size()) ? source.Data() : nullptr;
}

inline std::uint32_t Little16(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
