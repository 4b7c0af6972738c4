#pragma once
// The eight neighbours of a pixel in the order the boundary tracing of fills,
// masks and selections walks them (circularly, modulo 8).
#include <array>

struct NeighbourOffset
{
    int x;
    int y;
};

inline constexpr std::array<NeighbourOffset, 8> NeighbourOffsets = {{
    {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1},
}};
