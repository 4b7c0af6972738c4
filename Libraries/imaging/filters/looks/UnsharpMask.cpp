#include "imaging/filters/looks/UnsharpMask.h"

#include "imaging/filters/looks/LookBlur.h"
#include "imaging/filters/looks/UnsharpMaskParams.h"

#include <algorithm>
#include <cstdlib>

bool CUnsharpMask::Render(const CDIB& source, CDIB& target, const CFilterParams& params)
{
    const auto* record = dynamic_cast<const CUnsharpMaskParams*>(&params);
    if (!record || record->Radius < 0.0f)
        return false;
    const std::vector<BYTE> blurred = BlurRgb24(source, record->Radius, params);
    if (blurred.empty())
        return false;
    const LONG width = source.GetWidth(), height = source.GetHeight();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        const BYTE* blur = &blurred[rowBytes * static_cast<size_t>(y)];
        BYTE* out = target.GetRow(y);
        for (size_t i = 0; i < rowBytes; ++i) {
            const int difference = in[i] - blur[i];
            if (std::abs(difference) < record->Threshold) {
                out[i] = in[i];
                continue;
            }
            const int value = in[i] + (record->Amount * difference + (difference >= 0 ? 50 : -50)) / 100;
            out[i] = static_cast<BYTE>(std::clamp(value, 0, 255));
        }
    }
    return true;
}
