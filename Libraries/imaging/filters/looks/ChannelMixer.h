#pragma once
// Black and white by channel mixing: each pixel becomes grey = brightness +
// round(R x red / 100 + G x green / 100 + B x blue / 100), clamped to 0 ...
// 255, in all three channels.
#include "imaging/filters/looks/Rgb24LookFilter.h"

class CChannelMixer : public CRgb24LookFilter {
protected:
    bool Render(const CDIB& source, CDIB& target, const CFilterParams& params) override;
};
