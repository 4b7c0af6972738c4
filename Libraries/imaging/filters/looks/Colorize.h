#pragma once
// Colorize: every pixel gets the colour of the record's hue and saturation
// whose HSL lightness is its luma / 256, luma = (299 x R + 587 x G +
// 114 x B + 500) / 1000 (an 8-bit grey image uses its value). The result is
// 24-bit RGB.
#include "imaging/filters/ImageFilter.h"

class CColorize : public CImageFilter {
public:
    CColorize();
    ~CColorize() override;

protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override;
};
