#pragma once
// Resizes an image to the record's width and height (CResampleParams) with
// one of the classic separable kernels in fixed point (16.16 for 16-bit
// samples; 2.14 weights with rounding for 8-bit ones), or by nearest
// neighbour for 8-bit grey masks. Grey 8 and 16, RGB24, RGBA32 and RGB64
// are resized as they are (alpha included); other formats are converted by
// the run driver. Honours the record's TargetImage and band rows.
#include "imaging/filters/ImageFilter.h"

class CResample : public CImageFilter {
public:
    CResample();
    ~CResample() override;

protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override;
    SIZE GetOutputSize(const CDIBPtr& source, const CFilterParams& params) const override;
};
