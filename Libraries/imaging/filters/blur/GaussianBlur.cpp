#include "imaging/filters/blur/GaussianBlur.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/blur/GaussianBlurParams.h"
#include "imaging/filters/blur/RangeProgress.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass's kernel and border rule over lines of n samples.
class TentKernel {
public:
    explicit TentKernel(const CGaussianBlurParams& p) : integer_(p.IntegerRadius != 0), stop_(p.StopBlurringAtBorders != 0)
    {
        if (integer_) {
            d_ = static_cast<int>(0.75f * p.Radius + 0.5f) + 1;
            reach_ = d_ - 1;
        } else {
            const float r = 0.75f * p.Radius;
            b_ = std::sqrt(r * r + 1.0f);
            reach_ = static_cast<int>(std::floor(b_));
            alpha_ = b_ - static_cast<float>(reach_);
            total_ = static_cast<double>(reach_) * reach_ + (2.0 * reach_ + 1.0) * alpha_;
        }
    }

    // Samples are read through `at`, which repeats the end samples outwards.
    BYTE Output(const BYTE* line, int n, int p) const
    {
        auto at = [&](int i) { return static_cast<int>(line[std::clamp(i, 0, n - 1)]); };
        const int first = at(0), last = at(n - 1);
        if (integer_) {
            long long sum = 0;
            for (int k = -reach_; k <= reach_; ++k)
                sum += static_cast<long long>(d_ - std::abs(k)) * at(p + k);
            long long total = static_cast<long long>(d_) * d_;
            if (stop_) {
                const long long m = d_ - p, q = static_cast<long long>(p) + d_ - n;
                const long long low = m >= 1 ? m * (m - 1) / 2 : 0;
                const long long high = q >= 0 ? q * (q + 1) / 2 : 0;
                sum -= low * first + high * last;
                total -= low + high;
            }
            // Rounded to nearest by half the weight actually used: half the
            // full weight over a shortened kernel would push the result past
            // the samples (a 255 border would wrap round to 0).
            return static_cast<BYTE>((sum + total / 2) / total);
        }
        double sum = 0.0;
        for (int k = -reach_; k <= reach_; ++k)
            sum += (static_cast<double>(b_) - std::abs(k)) * at(p + k);
        double total = total_;
        if (stop_) {
            const long long g = static_cast<long long>(reach_) - p, a = static_cast<long long>(p) + reach_ - n;
            const double low = g >= 1 ? std::trunc(g * (g - 1) / 2.0 + g * static_cast<double>(alpha_)) : 0.0;
            const double high = a >= 0 ? std::trunc(a * (a + 1) / 2.0 + (a + 1) * static_cast<double>(alpha_)) : 0.0;
            sum -= low * first + high * last;
            total -= low + high;
        }
        // The guard keeps a flat line flat where the sum's rounding falls
        // just below the exact quotient.
        return static_cast<BYTE>(std::clamp(static_cast<int>(sum / total + 1e-6), 0, 255));
    }

private:
    bool integer_;
    bool stop_;
    int d_ = 0;
    int reach_ = 0;
    float b_ = 1.0f;
    float alpha_ = 0.0f;
    double total_ = 1.0;
};

// Reports (done / lines x range + start) x 100 of 100; false to cancel.
bool Report(const CGaussianBlurParams& p, long long done, long long lines)
{
    return ReportRangePercent(p.Progress, p.ProgressContext, static_cast<double>(done) / static_cast<double>(lines),
                              p.ProgressStart, p.ProgressEnd);
}

} // namespace

CGaussianBlur::CGaussianBlur() { supportedFormats_ = {PixelFormatGrey8}; }

CGaussianBlur::~CGaussianBlur() = default;

CDIBPtr CGaussianBlur::Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    result.Release();
    const auto* blur = dynamic_cast<const CGaussianBlurParams*>(&params);
    auto factory = CDIBFactory::GetInstance();
    if (!blur || !source || !factory || !(blur->Radius >= 0.0f) || source->GetBitCount() != 8)
        return {};
    const int width = source->GetWidth(), height = source->GetHeight();
    CDIBPtr target =
        factory->GetDIB(width, height, 8, source->GetColorCount(), source->GetColorTable(), nullptr, false, 0);
    if (!target || width <= 0 || height <= 0)
        return {};
    const TentKernel kernel(*blur);
    const long long lines = static_cast<long long>(width) + height;
    // Columns are gathered row by row: rows need not lie evenly in memory.
    std::vector<BYTE> column(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            column[static_cast<size_t>(y)] = source->GetRow(y)[x];
        for (int y = 0; y < height; ++y)
            target->GetRow(y)[x] = kernel.Output(column.data(), height, y);
        if (!Report(*blur, x + 1, lines))
            return {};
    }
    std::vector<BYTE> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        BYTE* row = target->GetRow(y);
        line.assign(row, row + width);
        for (int x = 0; x < width; ++x)
            row[x] = kernel.Output(line.data(), width, x);
        if (!Report(*blur, width + y + 1, lines))
            return {};
    }
    result = target;
    return result;
}
