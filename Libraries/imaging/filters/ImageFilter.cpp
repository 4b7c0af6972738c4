#include "imaging/filters/ImageFilter.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/PixelFormatDistance.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace {

// The continue flag of one banded run. Each run has its own, so cancelling
// one run never stops another running at the same time.
struct BandContinue {
    std::atomic<int> go{1};
};

INT BandContinueCallback(void* context, DWORD, DWORD)
{
    return static_cast<BandContinue*>(context)->go.load();
}

// One band: its own filter object and record, run on its own thread.
struct BandJob {
    std::unique_ptr<CImageFilter> filter;
    std::unique_ptr<CFilterParams> params;
    CDIBPtr source;
    CDIBPtr result;
};

CDIBPtr NewLike(const CDIBPtr& model, LONG width, LONG height, int bitCount)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    return factory->GetDIB(width, height, bitCount, model->GetColorCount(), model->GetColorTable(), nullptr,
                           model->GetPixelFormat() == PixelFormatGrey16, 0);
}

// Memory rows first ... end - 1 of `source` in a buffer of their own.
CDIBPtr CopyRows(const CDIBPtr& source, LONG first, LONG end)
{
    CDIBPtr band = NewLike(source, source->GetWidth(), end - first, source->GetBitCount());
    if (!band)
        return {};
    const SIZE_T bytes = GetWindowsStride(source->GetWidth(), source->GetBitCount());
    for (LONG y = first; y < end; ++y)
        std::memcpy(band->GetRow(y - first), source->GetRow(y), bytes);
    return band;
}

} // namespace

CImageFilter::CImageFilter() : supportedFormats_{PixelFormatRGB24} {}

CImageFilter::~CImageFilter() = default;

bool CImageFilter::IsFormatSupported(int pixelFormat) const
{
    return std::find(supportedFormats_.begin(), supportedFormats_.end(), pixelFormat) != supportedFormats_.end();
}

CDIBPtr CImageFilter::ConvertToSupportedFormat(const CDIBPtr& source)
{
    if (!source)
        return {};
    const int target = ChooseClosestPixelFormat(source->GetPixelFormat(), supportedFormats_.data(),
                                                static_cast<int>(supportedFormats_.size()));
    return target < 0 ? CDIBPtr{} : ConvertDIBFormat(source, target);
}

int CImageFilter::GetCpuThreadCount() const
{
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return threadLimit_ != -1 && processors >= threadLimit_ ? std::max(1, threadLimit_) : processors;
}

SIZE CImageFilter::GetOutputSize(const CDIBPtr& source, const CFilterParams&) const
{
    return source ? source->GetSize() : SIZE{0, 0};
}

int CImageFilter::GetBandOverlap(LONG, const CFilterParams&) const { return 0; }

bool CImageFilter::CanSplit(const CDIBPtr& input, const CFilterParams& params, int threads) const
{
    if (!params.AllowThreads || !SupportsBands() || threads < 2)
        return false;
    const LONG height = input->GetHeight();
    const int overlap = GetBandOverlap(height, params);
    // Bands thinner than their context do more copying than work.
    const bool tooThin = 0.2 * height > static_cast<double>(height) - 2.0 * overlap || height < 20;
    return !tooThin && height / threads > overlap;
}

CDIBPtr CImageFilter::RunOutputRowBands(const CDIBPtr& input, const CFilterParams& params, int threads)
{
    const SIZE size = GetOutputSize(input, params);
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    CDIBPtr output = NewLike(input, size.cx, size.cy, input->GetBitCount());
    if (!output)
        return {};
    const LONG rowsPerBand = size.cy / threads + 1;
    BandContinue flag;
    std::vector<BandJob> jobs(static_cast<size_t>(threads - 1));
    std::vector<std::thread> workers;
    for (int i = 0; i < threads - 1; ++i) {
        BandJob& job = jobs[static_cast<size_t>(i)];
        job.filter = CreateBandWorker();
        job.params.reset(params.Clone());
        if (!job.filter || !job.params)
            return {};
        job.source = input;
        job.params->TargetImage = output;
        job.params->BandFirstRow = std::min<LONG>(i * rowsPerBand, size.cy);
        job.params->BandEndRow = std::min<LONG>((i + 1) * rowsPerBand, size.cy);
        job.params->AllowThreads = 0;
        job.params->Progress = BandContinueCallback;
        job.params->ProgressContext = &flag;
    }
    for (BandJob& job : jobs)
        workers.emplace_back([&job] { job.filter->Run(job.result, job.source, *job.params); });
    std::unique_ptr<CFilterParams> own(params.Clone());
    CDIBPtr last;
    if (own) {
        own->TargetImage = output;
        own->BandFirstRow = std::min<LONG>((threads - 1) * rowsPerBand, size.cy);
        own->BandEndRow = size.cy;
        own->AllowThreads = 0;
        Process(last, input, *own);
    }
    if (!last)
        flag.go = 0;
    bool ok = static_cast<bool>(last);
    for (size_t i = 0; i < workers.size(); ++i) {
        workers[i].join();
        ok = ok && jobs[i].result;
    }
    return ok ? output : CDIBPtr{};
}

CDIBPtr CImageFilter::RunSourceBands(const CDIBPtr& input, const CFilterParams& params, int threads)
{
    const LONG height = input->GetHeight();
    const LONG overlap = GetBandOverlap(height, params);
    const LONG rowsPerBand = height / threads;
    BandContinue flag;
    std::vector<BandJob> jobs(static_cast<size_t>(threads - 1));
    for (int i = 0; i < threads - 1; ++i) {
        BandJob& job = jobs[static_cast<size_t>(i)];
        const LONG first = std::max<LONG>(0, i * rowsPerBand - overlap);
        job.filter = CreateBandWorker();
        job.params.reset(params.Clone());
        job.source = CopyRows(input, first, std::min(height, (i + 1) * rowsPerBand + overlap));
        if (!job.filter || !job.params || !job.source)
            return {};
        job.params->Progress = BandContinueCallback;
        job.params->ProgressContext = &flag;
        job.params->AllowThreads = 0;
    }
    const LONG lastFirst = (threads - 1) * rowsPerBand;
    CDIBPtr lastSource = CopyRows(input, lastFirst - overlap, height);
    if (!lastSource)
        return {};
    std::vector<std::thread> workers;
    for (BandJob& job : jobs)
        workers.emplace_back([&job] { job.filter->Run(job.result, job.source, *job.params); });
    std::unique_ptr<CFilterParams> own(params.Clone());
    CDIBPtr last;
    if (own) {
        own->AllowThreads = 0;
        Process(last, lastSource, *own);
    }
    if (!last)
        flag.go = 0;
    bool ok = static_cast<bool>(last);
    for (size_t i = 0; i < workers.size(); ++i) {
        workers[i].join();
        const CDIBPtr& band = jobs[i].result;
        ok = ok && band && band->GetWidth() == input->GetWidth() && band->GetBitCount() == last->GetBitCount();
    }
    if (!ok || last->GetWidth() != input->GetWidth())
        return {};
    CDIBPtr output = NewLike(last, input->GetWidth(), height, last->GetBitCount());
    if (!output)
        return {};
    const SIZE_T bytes = GetWindowsStride(output->GetWidth(), output->GetBitCount());
    auto place = [&](const CDIBPtr& band, LONG skip, LONG first, LONG count) {
        for (LONG y = 0; y < count && skip + y < band->GetHeight(); ++y)
            std::memcpy(output->GetRow(first + y), band->GetRow(skip + y), bytes);
    };
    for (int i = 0; i < threads - 1; ++i)
        place(jobs[static_cast<size_t>(i)].result, i > 0 ? overlap : 0, i * rowsPerBand, rowsPerBand);
    place(last, overlap, lastFirst, height - lastFirst);
    return output;
}

CDIBPtr CImageFilter::Run(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    result.Release();
    if (!source)
        return {};
    CDIBPtr input = source;
    if (!IsFormatSupported(source->GetPixelFormat())) {
        if (!params.AutoConvert)
            return {};
        input = ConvertToSupportedFormat(source);
        if (!input)
            return {};
    }
    const int threads = GetThreadCount();
    const bool hasAlpha = source->GetPixelFormat() == PixelFormatRGBA32 || source->GetPixelFormat() == PixelFormatRGB64;
    const bool alphaLost = hasAlpha && input->GetPixelFormat() != PixelFormatRGBA32 &&
                           input->GetPixelFormat() != PixelFormatRGB64;
    if (!alphaLost && CanSplit(input, params, threads))
        result = BandsByOutputRows() ? RunOutputRowBands(input, params, threads)
                                     : RunSourceBands(input, params, threads);
    else
        Process(result, input, params);
    return result;
}
