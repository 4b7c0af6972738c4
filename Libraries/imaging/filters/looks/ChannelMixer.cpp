#include "imaging/filters/looks/ChannelMixer.h"

#include "imaging/filters/looks/ChannelMixerParams.h"

#include <algorithm>
#include <cmath>

bool CChannelMixer::Render(const CDIB& source, CDIB& target, const CFilterParams& params)
{
    const auto* record = dynamic_cast<const CChannelMixerParams*>(&params);
    if (!record)
        return false;
    const LONG width = source.GetWidth(), height = source.GetHeight();
    for (LONG y = 0; y < height; ++y) {
        const BYTE* in = source.GetRow(y);
        BYTE* out = target.GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const BYTE* p = in + x * 3;  // blue, green, red
            const double mixed = p[2] * record->Red / 100.0 + p[1] * record->Green / 100.0 + p[0] * record->Blue / 100.0;
            const long grey = std::clamp<long>(record->Brightness + std::lround(mixed), 0, 255);
            out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = static_cast<BYTE>(grey);
        }
        if (!Continue(params, y + 1, height))
            return false;
    }
    return true;
}
