#include "imaging/filters/looks/Lomo.h"

#include "imaging/filters/looks/LomoParams.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// An S-curve of the given strength (0 ... 1) through 0, 128 and 255.
std::array<BYTE, 256> SCurve(double strength)
{
    std::array<BYTE, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const double x = v / 255.0;
        const double s = x * x * (3.0 - 2.0 * x);
        table[static_cast<size_t>(v)] = static_cast<BYTE>(std::lround(255.0 * (x + strength * (s - x))));
    }
    return table;
}

// Blues are flattened towards the middle and lifted in the shadows.
std::array<BYTE, 256> FlatCurve(double strength)
{
    std::array<BYTE, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const double flat = 32.0 + v * (191.0 / 255.0);
        table[static_cast<size_t>(v)] = static_cast<BYTE>(std::lround(v + strength * (flat - v)));
    }
    return table;
}

} // namespace

bool CLomo::Render(const CDIB& source, CDIB& target, const CFilterParams& params)
{
    const auto* record = dynamic_cast<const CLomoParams*>(&params);
    if (!record)
        return false;
    const double distortion = std::clamp(record->ColorDistotion, 0, 100) / 100.0;
    const double vignetting = std::clamp(record->Vignetting, 0, 100) / 100.0;
    const std::array<BYTE, 256> warm = SCurve(std::min(1.0, distortion * 2.5));
    const std::array<BYTE, 256> cool = FlatCurve(distortion);
    const LONG width = source.GetWidth(), height = source.GetHeight();
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double reach = std::max(1e-9, cx * cx + cy * cy);
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        BYTE* out = target.GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / reach;
            const double keep = 1.0 - vignetting * d2 * d2;
            const BYTE* p = in + x * 3;
            BYTE* q = out + x * 3;
            q[0] = static_cast<BYTE>(std::lround(cool[p[0]] * keep));
            q[1] = static_cast<BYTE>(std::lround(warm[p[1]] * keep));
            q[2] = static_cast<BYTE>(std::lround(warm[p[2]] * keep));
        }
        if (!Continue(params, y + 1, height))
            return false;
    }
    return true;
}
