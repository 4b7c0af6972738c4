#include "imaging/filters/looks/Colorize.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/looks/Rgb24LookFilter.h"
#include "imaging/filters/looks/ColorizeParams.h"
#include "imaging/hsl/HslConversion.h"

#include <array>

CColorize::CColorize()
{
    supportedFormats_ = {PixelFormatGrey8, PixelFormatRGB24};
}

CColorize::~CColorize() = default;

CDIBPtr CColorize::Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    result.Release();
    const auto* record = dynamic_cast<const CColorizeParams*>(&params);
    std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    if (!record || !factory || !source || !source->GetHeader())
        return {};
    const int format = source->GetPixelFormat();
    if (format != PixelFormatGrey8 && format != PixelFormatRGB24)
        return {};
    const LONG width = source->GetWidth(), height = source->GetHeight();
    CDIBPtr target = factory->GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    if (!target)
        return {};
    // One colour per luma value.
    std::array<std::array<BYTE, 3>, 256> colours{};
    for (int luma = 0; luma < 256; ++luma) {
        BYTE r = 0, g = 0, b = 0;
        HslToRgb(record->HuePer / 100.0f, record->SatPer / 100.0f, luma / 256.0f, &r, &g, &b);
        colours[static_cast<size_t>(luma)] = {b, g, r};
    }
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = target->GetRow(y);
        if (!in || !out)
            return {};
        for (LONG x = 0; x < width; ++x) {
            int luma = in[x];
            if (format == PixelFormatRGB24) {
                const BYTE* p = in + x * 3;
                luma = (299 * p[2] + 587 * p[1] + 114 * p[0] + 500) / 1000;
            }
            const auto& colour = colours[static_cast<size_t>(luma)];
            out[x * 3] = colour[0];
            out[x * 3 + 1] = colour[1];
            out[x * 3 + 2] = colour[2];
        }
        if (!CRgb24LookFilter::Continue(params, y + 1, height))
            return {};
    }
    result = target;
    return result;
}
