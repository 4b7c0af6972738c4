#pragma once
// The base of every filter's parameter record: what the run driver needs to
// know whatever the filter (threads, format conversion, mask, progress).
// Derived records add their own fields and extend IsEqual and Clone.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/WinTypes.h"

using FilterProgressCallback = ImagingProgressCallback;

class CFilterParams {
public:
    CFilterParams() = default;
    CFilterParams(const CFilterParams& other) = default;
    CFilterParams& operator=(const CFilterParams& other) = default;
    virtual ~CFilterParams() = default;

    // Same base fields (and, in derived records, same own fields).
    virtual bool IsEqual(const CFilterParams& other) const;
    // A copy of the same record type, owned by the caller.
    virtual CFilterParams* Clone() const { return new CFilterParams(*this); }
    // Back to the defaults below (drops the target image); derived records
    // that override it restore their own fields as well.
    virtual void Reset() { *this = CFilterParams(); }

    INT AllowThreads = 1;   // the run driver may split the image into bands
    INT AutoConvert = 1;    // convert sources of a format the filter lacks
    CDIBPtr Mask;           // selection mask, or empty
    INT BandRows = 0;
    // An output buffer supplied by the caller: a filter that honours it
    // writes output rows BandFirstRow ... BandEndRow - 1 there and returns it.
    CDIBPtr TargetImage;
    INT BandFirstRow = 0;
    INT BandEndRow = 0;
    INT InPlace = 0;        // filters that can work on the given image itself
    FilterProgressCallback Progress = nullptr;
    void* ProgressContext = nullptr;
    // A filter that reports a percentage reports
    // (done / total x (end - start) + start) x 100.
    double ProgressStart = 0.0;
    double ProgressEnd = 1.0;
    void* Extra = nullptr;
    float ProgressScale = 1.0f;
};
