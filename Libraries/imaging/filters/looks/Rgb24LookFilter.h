#pragma once
// The base of the display looks that work on 24-bit RGB pictures: the run
// driver converts every other format first, the result is a new RGB24
// buffer of the source's size, and the work goes row by row so that the
// progress callback can cancel between rows.
#include "imaging/buffer/DIB.h"
#include "imaging/filters/ImageFilter.h"

class CRgb24LookFilter : public CImageFilter {
public:
    CRgb24LookFilter();
    ~CRgb24LookFilter() override;

    // Asks the record's callback whether to go on after `done` of `total`
    // steps; true without a callback. Shared by every look, whatever its
    // base.
    static bool Continue(const CFilterParams& params, LONG done, LONG total);

protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override;

    // Fills `target` (same size as `source`, both RGB24) from `source`;
    // false when the record is not the filter's own or the run was cancelled.
    virtual bool Render(const CDIB& source, CDIB& target, const CFilterParams& params) = 0;
};
