#pragma once
// The base of every image filter: a list of the pixel formats the filter
// works on, the current-source slot that `Process` fills for the length of
// a run, and the run driver. Filters are made on the stack for one run.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/filters/FilterParams.h"
#include "platform/GeometryRecords.h"

#include <memory>
#include <vector>

class CImageFilter {
public:
    CImageFilter();
    CImageFilter(const CImageFilter&) = delete;
    CImageFilter& operator=(const CImageFilter&) = delete;
    virtual ~CImageFilter();

    // Runs the filter on `source` and returns the result (also left in
    // `result`): empty when the source is empty, the filter fails or the
    // progress callback cancels. The source is never changed. A source whose
    // pixel format the filter does not list is converted when the record's
    // AutoConvert is set (ConvertToSupportedFormat) and refused otherwise.
    CDIBPtr Run(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params);

    virtual void SetKeepCaches(bool keep) { keepCaches_ = keep; }
    virtual bool IsFormatSupported(int pixelFormat) const;

    // Processors the band runner may use: one per processor, bounded by the
    // thread limit when one is set.
    int GetCpuThreadCount() const;
    // At most `limit` band threads; -1 removes the bound.
    void SetThreadLimit(int limit) { threadLimit_ = limit; }

protected:
    // Band splitting, for filters whose rows can be computed apart. A filter
    // that splits returns true from SupportsBands and a fresh object of its
    // own class from CreateBandWorker: each band runs on its own filter, so
    // no filter state is shared between threads.
    virtual bool SupportsBands() const { return false; }
    // Every band sees the whole source and writes its own output rows into
    // the record's TargetImage; otherwise every band is a slice of source
    // rows widened by GetBandOverlap rows of context on each side.
    virtual bool BandsByOutputRows() const { return false; }
    virtual SIZE GetOutputSize(const CDIBPtr& source, const CFilterParams& params) const;
    virtual int GetBandOverlap(LONG height, const CFilterParams& params) const;
    virtual int GetThreadCount() const { return GetCpuThreadCount(); }
    virtual std::unique_ptr<CImageFilter> CreateBandWorker() const { return nullptr; }

    // The filter's own work on a source of a listed format.
    virtual CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) = 0;
    // The source in the nearest listed format (ChooseClosestPixelFormat);
    // empty when none is reachable or the conversion fails.
    virtual CDIBPtr ConvertToSupportedFormat(const CDIBPtr& source);

    // Pixel-format codes, in the filter's order of preference.
    std::vector<int> supportedFormats_;
    // The source of the run in progress; empty outside `Process`.
    CDIBPtr source_;
    bool keepCaches_ = false;
    int threadLimit_ = -1;

private:
    bool CanSplit(const CDIBPtr& input, const CFilterParams& params, int threads) const;
    CDIBPtr RunOutputRowBands(const CDIBPtr& input, const CFilterParams& params, int threads);
    CDIBPtr RunSourceBands(const CDIBPtr& input, const CFilterParams& params, int threads);
};
