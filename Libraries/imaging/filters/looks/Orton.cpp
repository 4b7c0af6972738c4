#include "imaging/filters/looks/Orton.h"

#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/looks/LookBlur.h"
#include "imaging/filters/looks/OrtonParams.h"

#include <algorithm>
#include <cstring>

namespace {

BYTE Screen(int a, int b)
{
    return static_cast<BYTE>(255 - ((255 - a) * (255 - b) + 127) / 255);
}

} // namespace

bool COrton::Render(const CDIB& source, CDIB& target, const CFilterParams& params)
{
    const auto* record = dynamic_cast<const COrtonParams*>(&params);
    if (!record || !(record->Blurring >= 0.0))
        return false;
    const LONG width = source.GetWidth(), height = source.GetHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // The screened picture goes into the target first, so that the blur
    // reads it from an ordinary buffer.
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        BYTE* out = target.GetRow(y);
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = Screen(in[i], in[i]);
    }
    const std::vector<BYTE> soft = BlurRgb24(target, std::min(record->Blurring, 10.0) * 50.0, params);
    if (soft.empty())
        return false;
    for (LONG y = 0; y < height; ++y) {
        BYTE* out = target.GetRow(y);
        const BYTE* blur = &soft[rowBytes * static_cast<size_t>(y)];
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = static_cast<BYTE>((out[i] * blur[i] + 127) / 255);
    }
    return true;
}
