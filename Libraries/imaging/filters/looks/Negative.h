#pragma once
// The negative: a new image of the source's size and format. Direct-colour
// and grey pixels are complemented bit by bit (8-bit values v become
// 255 - v) and keep their colour table; palette images keep their indices
// and get their palette entries complemented. Other formats are converted
// by the run driver.
#include "imaging/filters/ImageFilter.h"

class CNegative : public CImageFilter {
public:
    CNegative();
    ~CNegative() override;

protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override;
};
