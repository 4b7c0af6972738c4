#include "imaging/operations/DifferenceImage.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/hsl/HslConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool Report(ImagingProgressCallback progress, void* context, LONG row, LONG height)
{
    return !progress || progress(context, static_cast<DWORD>(row), static_cast<DWORD>(height)) != 0;
}

BYTE Scaled(int difference, int factor)
{
    const long long v = static_cast<long long>(factor) * std::abs(difference);
    return static_cast<BYTE>(std::clamp<long long>(v, 0, 255));
}

bool SameShape(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b)
{
    return a->biWidth == b->biWidth && a->biHeight == b->biHeight && a->biBitCount == b->biBitCount;
}

float Component(const BYTE* pixel, int mode)
{
    float hue, saturation, lightness;
    RgbToHsl(pixel[2], pixel[1], pixel[0], &hue, &saturation, &lightness);
    return mode == 0 ? hue : mode == 1 ? saturation : lightness;
}

} // namespace

bool DifferenceImage8(const CDIBPtr& result, const CDIBPtr& first, const CDIBPtr& second, int factor,
                      ImagingProgressCallback progress, void* context)
{
    if (!result || !first || !second || !first->GetHeader() || first->GetBitCount() != 8)
        return false;
    if (!SameShape(first->GetHeader(), second->GetHeader()) || !first->IsSameSize(result) ||
        result->GetBitCount() != 8)
        return false;
    const LONG width = first->GetWidth(), height = first->GetHeight();
    for (LONG y = 0; y < height; ++y) {
        const BYTE* a = first->GetRow(y);
        const BYTE* b = second->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (LONG x = 0; x < width; ++x)
            out[x] = Scaled(a[x] - b[x], factor);
        if (!Report(progress, context, y, height))
            return false;
    }
    return true;
}

int DifferenceImage24(const BITMAPINFOHEADER* resultHeader, BYTE* resultRows, const BITMAPINFOHEADER* firstHeader,
                      const BYTE* firstRows, const BITMAPINFOHEADER* secondHeader, const BYTE* secondRows, int factor,
                      int mode, ImagingProgressCallback progress, void* context)
{
    if (!resultHeader || !resultRows || !firstHeader || !firstRows || !secondHeader || !secondRows ||
        firstHeader->biBitCount != 24)
        return 0;
    const LONG height = firstHeader->biHeight < 0 ? -firstHeader->biHeight : firstHeader->biHeight;
    if (firstHeader->biHeight <= 0)
        return 1;
    // Reading the others at the first image's row length is only safe when
    // they are as large.
    if (!SameShape(firstHeader, secondHeader) || !SameShape(firstHeader, resultHeader) || firstHeader->biWidth <= 0)
        return 0;
    const LONG width = firstHeader->biWidth;
    const SIZE_T stride = GetWindowsStride(width, 24);
    const SIZE_T resultStride = GetWindowsStride(resultHeader->biWidth, resultHeader->biBitCount);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* a = firstRows + stride * static_cast<SIZE_T>(y);
        const BYTE* b = secondRows + stride * static_cast<SIZE_T>(y);
        BYTE* out = resultRows + resultStride * static_cast<SIZE_T>(y);
        for (LONG x = 0; x < width; ++x, a += 3, b += 3, out += 3) {
            if (mode == 3) {
                for (int c = 0; c < 3; ++c)
                    out[c] = Scaled(a[c] - b[c], factor);
            } else if (mode >= 0 && mode <= 2) {
                const float ca = Component(a, mode), cb = Component(b, mode);
                const BYTE level = static_cast<BYTE>(-static_cast<int>(std::trunc(std::fabs(ca - cb))));
                out[0] = 0;
                out[1] = ca > cb ? 0 : level;
                out[2] = ca > cb ? level : 0;
            }
        }
        if (!Report(progress, context, y, height))
            return 0;
    }
    return 1;
}
