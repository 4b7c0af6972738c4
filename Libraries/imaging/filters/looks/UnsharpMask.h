#pragma once
// Plain unsharp masking of 24-bit RGB pictures: every channel value o with
// Gaussian-blurred value b becomes o + Amount / 100 x (o - b) when |o - b|
// reaches the threshold.
#include "imaging/filters/looks/Rgb24LookFilter.h"

class CUnsharpMask : public CRgb24LookFilter {
protected:
    bool Render(const CDIB& source, CDIB& target, const CFilterParams& params) override;
};
