#pragma once
// Small buffers whose pixels tests set and read by picture coordinates
// (y = 0 at the top).
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <cstring>
#include <functional>

// Pixels not cleared by the factory are set to 0 here.
inline CDIBPtr MakeCleared(CDIBFactory& factory, LONG width, LONG height, int bits, bool grey16 = false)
{
    CDIBPtr dib = bits == 8 ? factory.CreateGrey8(width, height, nullptr)
                            : factory.GetDIB(width, height, bits, 0, nullptr, nullptr, grey16, 0);
    if (dib)
        for (LONG row = 0; row < height; ++row)
            std::memset(dib->GetRow(row), 0, dib->GetStride());
    return dib;
}

// The first byte of the pixel at picture (x, y); whole bytes only.
inline BYTE* PixelAt(const CDIBPtr& dib, LONG x, LONG y)
{
    return dib->GetRow(dib->GetHeight() - 1 - y) + x * dib->GetBitCount() / 8;
}

// Calls `set(pixel, x, y)` for every pixel.
inline void ForEachPixel(const CDIBPtr& dib, const std::function<void(BYTE*, LONG, LONG)>& set)
{
    for (LONG y = 0; y < dib->GetHeight(); ++y)
        for (LONG x = 0; x < dib->GetWidth(); ++x)
            set(PixelAt(dib, x, y), x, y);
}
