#include "imaging/filters/ImageFilter.h"

#include "imaging/buffer/DIB.h"
#include "imaging/tests/DibTestSupport.h"

#include <algorithm>
#include <atomic>

namespace {

// Mean of each byte with the bytes above and below it (held at the edges):
// a band only gets it right when it sees its neighbours' rows.
class VerticalMeanFilter : public CImageFilter {
public:
    explicit VerticalMeanFilter(int threads) : threads_(threads) {}
    std::atomic<int>* processed = nullptr;

protected:
    bool SupportsBands() const override { return true; }
    int GetBandOverlap(LONG, const CFilterParams&) const override { return 1; }
    int GetThreadCount() const override { return threads_; }
    std::unique_ptr<CImageFilter> CreateBandWorker() const override
    {
        auto worker = std::make_unique<VerticalMeanFilter>(threads_);
        worker->processed = processed;
        return worker;
    }
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override
    {
        if (processed)
            ++*processed;
        if (params.Progress && !params.Progress(params.ProgressContext, 0, 1))
            return {};
        result = CDIBFactory::GetInstance()->CopyDIB(source);
        const LONG h = source->GetHeight();
        const SIZE_T bytes = GetWindowsStride(source->GetWidth(), source->GetBitCount());
        for (LONG y = 0; y < h; ++y) {
            const BYTE* above = source->GetRow(std::max<LONG>(0, y - 1));
            const BYTE* here = source->GetRow(y);
            const BYTE* below = source->GetRow(std::min<LONG>(h - 1, y + 1));
            BYTE* out = result->GetRow(y);
            for (SIZE_T x = 0; x < bytes; ++x)
                out[x] = static_cast<BYTE>((above[x] + here[x] + below[x]) / 3);
        }
        return result;
    }

private:
    int threads_;
};

// Writes the source rows upside down into the record's target rows.
class FlipRowsFilter : public VerticalMeanFilter {
public:
    using VerticalMeanFilter::VerticalMeanFilter;

protected:
    bool BandsByOutputRows() const override { return true; }
    std::unique_ptr<CImageFilter> CreateBandWorker() const override { return std::make_unique<FlipRowsFilter>(2); }
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params) override
    {
        if (params.Progress && !params.Progress(params.ProgressContext, 0, 1))
            return {};
        CDIBPtr target = params.TargetImage ? params.TargetImage : CDIBFactory::GetInstance()->CopyDIB(source);
        const LONG first = params.TargetImage ? params.BandFirstRow : 0;
        const LONG end = params.TargetImage ? params.BandEndRow : source->GetHeight();
        const SIZE_T bytes = GetWindowsStride(source->GetWidth(), source->GetBitCount());
        for (LONG y = first; y < end; ++y)
            std::memcpy(target->GetRow(y), source->GetRow(source->GetHeight() - 1 - y), bytes);
        result = target;
        return result;
    }
};

INT Cancel(void*, DWORD, DWORD) { return 0; }

} // namespace

using ImageFilterBandsTest = DibFactoryTest;

TEST_F(ImageFilterBandsTest, ResultsDoNotDependOnTheThreadCount)
{
    CDIBPtr source = factory->GetDIB(37, 101, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(source, 5);
    CFilterParams params;
    CDIBPtr single, flippedSingle;
    VerticalMeanFilter(1).Run(single, source, params);
    FlipRowsFilter(1).Run(flippedSingle, source, params);
    ASSERT_TRUE(single && flippedSingle);
    for (int threads : {2, 3, 4, 7, 16}) {
        std::atomic<int> processed{0};
        VerticalMeanFilter mean(threads);
        mean.processed = &processed;
        CDIBPtr banded;
        ASSERT_TRUE(mean.Run(banded, source, params)) << threads;
        EXPECT_TRUE(SameRows(single, banded)) << threads;
        EXPECT_EQ(processed.load(), threads) << "one piece per band";
        CDIBPtr flipped;
        ASSERT_TRUE(FlipRowsFilter(threads).Run(flipped, source, params)) << threads;
        EXPECT_TRUE(SameRows(flippedSingle, flipped)) << threads;
    }
}

TEST_F(ImageFilterBandsTest, ThinImagesAndUnthreadedRecordsRunInOnePiece)
{
    CFilterParams params;
    for (LONG height : {1, 19}) {
        CDIBPtr source = factory->GetDIB(8, height, 24, 0, nullptr, nullptr, false, 0);
        std::atomic<int> processed{0};
        VerticalMeanFilter mean(4);
        mean.processed = &processed;
        CDIBPtr result;
        EXPECT_TRUE(mean.Run(result, source, params));
        EXPECT_EQ(processed.load(), 1) << height;
    }
    CDIBPtr tall = factory->GetDIB(8, 200, 24, 0, nullptr, nullptr, false, 0);
    params.AllowThreads = 0;
    std::atomic<int> processed{0};
    VerticalMeanFilter mean(4);
    mean.processed = &processed;
    CDIBPtr result;
    EXPECT_TRUE(mean.Run(result, tall, params));
    EXPECT_EQ(processed.load(), 1);
}

TEST_F(ImageFilterBandsTest, CancellingTheCallersBandEmptiesTheResult)
{
    CDIBPtr source = factory->GetDIB(16, 200, 24, 0, nullptr, nullptr, false, 0);
    CFilterParams params;
    params.Progress = Cancel;
    for (int threads : {1, 4}) {
        CDIBPtr result;
        EXPECT_FALSE(VerticalMeanFilter(threads).Run(result, source, params)) << threads;
        EXPECT_FALSE(FlipRowsFilter(threads).Run(result, source, params)) << threads;
        EXPECT_FALSE(result);
    }
}

TEST(FilterParamsTest, EqualityResetAndSharedTargets)
{
    CFilterParams a, b;
    EXPECT_TRUE(a.IsEqual(b));
    b.ProgressEnd = 0.5;
    EXPECT_FALSE(a.IsEqual(b));
    CreateDIBFactory();
    {
        auto factory = CDIBFactory::GetInstance();
        CDIBPtr one = factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0);
        CDIBPtr two = factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0);
        CFilterParams c, d;
        c.TargetImage = one;
        d.TargetImage = two;
        EXPECT_FALSE(c.IsEqual(d)) << "same pixels, different buffers";
        std::unique_ptr<CFilterParams> clone(c.Clone());
        one.Release();
        c.Reset();
        EXPECT_TRUE(clone->TargetImage) << "the clone keeps the image alive";
        b.AllowThreads = 0;
        b.BandFirstRow = 3;
        b.InPlace = 1;
        b.ProgressScale = 2.0f;
        b.TargetImage = two;
        b.Reset();
        EXPECT_TRUE(b.IsEqual(CFilterParams()));
        EXPECT_EQ(b.ProgressEnd, 1.0);
        EXPECT_EQ(b.ProgressScale, 1.0f);
        EXPECT_FALSE(b.TargetImage);
    }
    DestroyDIBFactory();
}
