#pragma once
// Display and file gamma as an image filter: direct-colour pixels go
// through the 8-bit (RGB24) or 5-bit (RGB555) table; indexed images keep
// their indices and get the parameters' colour table mapped instead. Other
// formats are converted by the run driver. Runs in the caller's thread.
#include "imaging/filters/ImageFilter.h"

class CGamma : public CImageFilter {
public:
    CGamma();
    ~CGamma() override;

protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override;
};
