#pragma once
// A separable approximation of a Gaussian blur: a vertical then a
// horizontal pass, each a tent (triangle) kernel. Fractional tent
// (IntegerRadius 0): b = sqrt((0.75 r)^2 + 1), weight b - |k| for
// |k| <= floor(b); integer tent: d = floor(0.75 r + 0.5) + 1, weight
// d - |k| for |k| < d, sums divided as integers rounding to nearest. Fractional results are truncated. A negative radius fails;
// radius 0 copies. For now the blur works on 8-bit grey images (the run
// driver converts others); each output costs one pass over its kernel.
#include "imaging/filters/ImageFilter.h"

class CGaussianBlur : public CImageFilter {
public:
    CGaussianBlur();
    ~CGaussianBlur() override;

protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override;
};
