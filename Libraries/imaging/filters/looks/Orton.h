#pragma once
// The glow look: the picture brightened by screening it with itself, then
// multiplied with a blurred copy of that brightened picture, which gives soft
// bright highlights.
#include "imaging/filters/looks/Rgb24LookFilter.h"

class COrton : public CRgb24LookFilter {
protected:
    bool Render(const CDIB& source, CDIB& target, const CFilterParams& params) override;
};
