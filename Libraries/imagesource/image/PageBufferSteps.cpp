#include "imagesource/image/PageBufferSteps.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/gamma/Gamma.h"
#include "imaging/filters/gamma/GammaParams.h"
#include "imaging/filters/resample/Resample.h"
#include "imaging/filters/resample/ResampleParams.h"
#include "imaging/filters/resample/ThumbnailResize.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/quantise/DisplayColorReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool IsGrey8(const CDIBPtr& buffer)
{
    return buffer->GetPixelFormat() == PixelFormatGrey8;
}

}  // namespace

PageResizeMethod ChooseResizeMethod(const CDIBPtr& buffer, LONG pageWidth, LONG pageHeight, LONG width, LONG height,
                                    bool keepPrecision)
{
    if (keepPrecision && (buffer->GetBitCount() > 8 || IsGrey8(buffer)))
        return kResizePrecise;
    const bool large = static_cast<std::int64_t>(pageWidth) > 3 * static_cast<std::int64_t>(width) ||
                       static_cast<std::int64_t>(pageHeight) > 3 * static_cast<std::int64_t>(height);
    return large ? kResizeAverage : kResizeSmooth;
}

CDIBPtr ResizePageBuffer(const CDIBPtr& buffer, LONG width, LONG height, PageResizeMethod method)
{
    if (!buffer || width <= 0 || height <= 0)
        return CDIBPtr();
    if (method == kResizeAverage) {
        CDIBPtr result;
        if (!ResizeWithResample(buffer, result, width, height, !IsGrey8(buffer)))
            return CDIBPtr();
        return result;
    }
    CResample resample;
    CResampleParams params;
    params.Width = width;
    params.Height = height;
    params.Mode = method == kResizePrecise ? 5 : 1;
    CDIBPtr result;
    return resample.Run(result, buffer, params);
}

CDIBPtr ReducePageBuffer(const CDIBPtr& buffer, int bitsPerPixel, int ditherMode, bool grey)
{
    if (!buffer)
        return CDIBPtr();
    if (grey && bitsPerPixel == 8)
        return ConvertDIBFormat(buffer, PixelFormatGrey8);
    if (ditherMode < 0 || ditherMode > 3)
        return CDIBPtr();
    if (bitsPerPixel == 16)
        return ReduceColorsForDisplay(buffer, ditherMode, 16, 0);
    if (bitsPerPixel == 8)
        return ReduceColorsForDisplay(buffer, ditherMode, 8, ditherMode == 3 ? 236 : 240);
    return CDIBPtr();
}

CDIBPtr ApplyPageGamma(const CDIBPtr& buffer, double gamma)
{
    if (!buffer)
        return CDIBPtr();
    CGamma filter;
    CGammaParams params;
    params.Gamma = gamma;
    const RGBQUAD* table = buffer->GetColorTable();
    for (int i = 0; table && i < buffer->GetColorCount(); ++i)
        params.ColorTable.push_back(*reinterpret_cast<const DWORD*>(&table[i]));
    CDIBPtr result;
    return filter.Run(result, buffer, params);
}

SIZE KeepAspectInside(LONG bufferWidth, LONG bufferHeight, LONG maxWidth, LONG maxHeight)
{
    if (bufferWidth <= 0 || bufferHeight <= 0)
        return SIZE{bufferWidth, bufferHeight};
    const double byWidth = maxWidth > 0 ? static_cast<double>(maxWidth) / bufferWidth : 1.0;
    const double byHeight = maxHeight > 0 ? static_cast<double>(maxHeight) / bufferHeight : 1.0;
    const double factor = std::min(byWidth, byHeight);
    if (factor > 1.0)
        return SIZE{bufferWidth, bufferHeight};
    const LONG width = static_cast<LONG>(bufferWidth * factor + 0.5);
    const LONG height = static_cast<LONG>(bufferHeight * factor + 0.5);
    return SIZE{std::max<LONG>(width, 1), std::max<LONG>(height, 1)};
}
