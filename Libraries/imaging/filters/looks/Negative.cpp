#include "imaging/filters/looks/Negative.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/looks/Rgb24LookFilter.h"
#include "imaging/filters/looks/NegativeParams.h"

#include <cstring>

CNegative::CNegative()
{
    supportedFormats_ = {PixelFormatRGB24,    PixelFormatGrey1,    PixelFormatPalette1, PixelFormatGrey4,
                         PixelFormatPalette4, PixelFormatGrey8,    PixelFormatPalette8};
}

CNegative::~CNegative() = default;

CDIBPtr CNegative::Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    result.Release();
    std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!factory || !source || !source->GetHeader() || !dynamic_cast<const CNegativeParams*>(&params))
        return {};
    const int bits = source->GetBitCount();
    const bool palette = (source->GetPixelFormat() & 0x80) != 0;
    const LONG width = source->GetWidth(), height = source->GetHeight();
    CDIBPtr target =
        factory->GetDIB(width, height, bits, source->GetColorCount(), source->GetColorTable(), nullptr, false, 0);
    if (!target)
        return {};
    const SIZE_T rowBytes = GetWindowsStride(width, bits);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = target->GetRow(y);
        if (!in || !out)
            return {};
        for (SIZE_T i = 0; i < rowBytes; ++i)
            out[i] = palette ? in[i] : static_cast<BYTE>(~in[i]);
        if (!CRgb24LookFilter::Continue(params, y + 1, height))
            return {};
    }
    if (palette) {
        RGBQUAD* entries = target->GetColorTable();
        for (int i = 0; i < target->GetColorCount(); ++i) {
            entries[i].rgbBlue = static_cast<BYTE>(~entries[i].rgbBlue);
            entries[i].rgbGreen = static_cast<BYTE>(~entries[i].rgbGreen);
            entries[i].rgbRed = static_cast<BYTE>(~entries[i].rgbRed);
        }
    }
    result = target;
    return result;
}
