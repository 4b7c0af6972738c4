#include "imaging/operations/LuminanceCurve.h"

#include "imaging/buffer/PixelFormat.h"

#include <cmath>
#include <cstdio>

namespace {

int Bucket(const BYTE* pixel)
{
    return static_cast<int>(std::trunc(0.59 * pixel[1] + 0.3 * pixel[2] + 0.11 * pixel[0]));
}

} // namespace

bool AverageLuminanceByLevel(LONG width, LONG height, const std::function<const BYTE*(LONG)>& firstRow,
                             const std::function<const BYTE*(LONG)>& secondRow, int levels,
                             ImagingProgressCallback progress, void* context, int* curve)
{
    std::array<unsigned long long, 256> sums{};
    std::array<unsigned long long, 256> counts{};
    for (LONG y = 0; y < height; ++y) {
        const BYTE* a = firstRow(y);
        const BYTE* b = secondRow(y);
        for (LONG x = 0; x < width; ++x, a += 3, b += 3) {
            const int bucket = Bucket(a);
            if (bucket >= levels)
                continue;
            sums[bucket] += static_cast<unsigned>(Bucket(b));
            ++counts[bucket];
        }
        if (progress && !progress(context, static_cast<DWORD>(y), static_cast<DWORD>(height)))
            return false;
    }
    for (int i = 0; i < levels; ++i) {
        if (counts[i])
            curve[i] = static_cast<int>(sums[i] / counts[i]);
        else
            curve[i] = i == 0 ? 0 : curve[i - 1];
    }
    return true;
}

bool ComputeLuminanceCurve(const BITMAPINFOHEADER* firstHeader, const BYTE* firstRows,
                           const BITMAPINFOHEADER* secondHeader, const BYTE* secondRows,
                           ImagingProgressCallback progress, void* context,
                           std::array<int, kLuminanceCurveSize>* curve)
{
    if (!firstHeader || !firstRows || !secondHeader || !secondRows || !curve || firstHeader->biBitCount != 24)
        return false;
    if (secondHeader->biWidth != firstHeader->biWidth || secondHeader->biHeight != firstHeader->biHeight ||
        secondHeader->biBitCount != 24 || firstHeader->biWidth < 0)
        return false;
    const LONG width = firstHeader->biWidth;
    const LONG height = firstHeader->biHeight < 0 ? -firstHeader->biHeight : firstHeader->biHeight;
    const SIZE_T stride = GetWindowsStride(width, 24);
    return AverageLuminanceByLevel(
        width, height, [&](LONG y) { return firstRows + stride * static_cast<SIZE_T>(y); },
        [&](LONG y) { return secondRows + stride * static_cast<SIZE_T>(y); }, kLuminanceCurveSize, progress, context,
        curve->data());
}

int WriteLuminanceCurve(const BITMAPINFOHEADER* firstHeader, const BYTE* firstRows,
                        const BITMAPINFOHEADER* secondHeader, const BYTE* secondRows,
                        ImagingProgressCallback progress, void* context)
{
    std::array<int, kLuminanceCurveSize> curve{};
    if (!ComputeLuminanceCurve(firstHeader, firstRows, secondHeader, secondRows, progress, context, &curve))
        return 0;
    if (FILE* file = std::fopen("Curve.txt", "w")) {
        for (int value : curve)
            std::fprintf(file, "%d\n", value);
        std::fclose(file);
    }
    return 1;
}
