#pragma once
// Small 24-bit pictures for tests, pixel by pixel.
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <algorithm>
#include <array>
#include <functional>

// Pixel (x, memory row y) is colour(x, y) as blue, green, red.
inline CDIBPtr MakeRgb24Picture(CDIBFactory& factory, LONG width, LONG height,
                                const std::function<std::array<BYTE, 3>(LONG, LONG)>& colour)
{
    CDIBPtr dib = factory.GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            std::copy(c.begin(), c.end(), dib->GetRow(y) + x * 3);
        }
    return dib;
}
