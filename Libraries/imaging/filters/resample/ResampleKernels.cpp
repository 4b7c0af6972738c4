#include "imaging/filters/resample/ResampleKernels.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

double Sinc(double t)
{
    if (t == 0.0)
        return 1.0;
    t *= kPi;
    return std::sin(t) / t;
}

LONG MirrorIndex(LONG j, LONG size)
{
    LONG m = j < 0 ? -j : j;
    if (m >= size)
        m = 2 * size - m - 1;
    return std::clamp<LONG>(m, 0, size - 1);
}

} // namespace

ResampleKernel KernelForMode(int mode)
{
    return mode >= 0 && mode <= 6 ? static_cast<ResampleKernel>(mode) : ResampleKernelLanczos3;
}

double KernelSupport(ResampleKernel kernel)
{
    switch (kernel) {
    case ResampleKernelBox: return 0.5;
    case ResampleKernelTriangle:
    case ResampleKernelHermite: return 1.0;
    case ResampleKernelBell: return 1.5;
    case ResampleKernelBSpline:
    case ResampleKernelMitchell: return 2.0;
    case ResampleKernelLanczos3: return 3.0;
    }
    return 3.0;
}

double KernelWeight(ResampleKernel kernel, double x)
{
    const double a = std::fabs(x);
    switch (kernel) {
    case ResampleKernelBox: return x > -0.5 && x <= 0.5 ? 1.0 : 0.0;
    case ResampleKernelTriangle: return a < 1.0 ? 1.0 - a : 0.0;
    case ResampleKernelHermite: return a < 1.0 ? (2.0 * a - 3.0) * a * a + 1.0 : 0.0;
    case ResampleKernelBell:
        if (a < 0.5)
            return 0.75 - a * a;
        return a < 1.5 ? 0.5 * (a - 1.5) * (a - 1.5) : 0.0;
    case ResampleKernelBSpline:
        if (a < 1.0)
            return 0.5 * a * a * a - a * a + 2.0 / 3.0;
        return a < 2.0 ? (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0 : 0.0;
    case ResampleKernelLanczos3: return a < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
    case ResampleKernelMitchell:
        if (a < 1.0)
            return (7.0 * a * a * a - 12.0 * a * a + 16.0 / 3.0) / 6.0;
        return a < 2.0 ? (-7.0 / 3.0 * a * a * a + 12.0 * a * a - 20.0 * a + 32.0 / 3.0) / 6.0 : 0.0;
    }
    return 0.0;
}

namespace {

// The unnormalised weights of output `r`: source indices from ... from +
// raw.size() - 1 before mirroring; returns their sum.
double RawWeights(ResampleKernel kernel, double support, LONG inSize, LONG outSize, LONG r, LONG& from,
                  std::vector<double>& raw)
{
    const double scale = static_cast<double>(outSize) / inSize;
    const bool enlarging = scale >= 1.0;
    const double reach = enlarging ? support : support / scale;
    const double centre = enlarging ? (r + 0.5) / scale - 0.5 : r / scale;
    from = static_cast<LONG>(std::ceil(centre - reach));
    const LONG to = static_cast<LONG>(std::floor(centre + reach));
    raw.clear();
    double sum = 0.0;
    for (LONG j = from; j <= to; ++j) {
        const double w = enlarging ? KernelWeight(kernel, centre - j) : KernelWeight(kernel, (centre - j) * scale) * scale;
        raw.push_back(w);
        sum += w;
    }
    return sum;
}

} // namespace

ResampleTapTable BuildResampleTaps(ResampleKernel kernel, double support, LONG inSize, LONG outSize)
{
    ResampleTapTable table;
    table.first.reserve(static_cast<size_t>(outSize) + 1);
    std::vector<double> raw;
    for (LONG r = 0; r < outSize; ++r) {
        table.first.push_back(table.taps.size());
        LONG from = 0;
        const double sum = RawWeights(kernel, support, inSize, outSize, r, from, raw);
        for (size_t k = 0; k < raw.size(); ++k) {
            const int fixed = static_cast<int>(raw[k] * 65536.0 + 0.5);
            const int weight = sum != 0.0 ? static_cast<int>(fixed / sum) : fixed;
            table.taps.push_back({MirrorIndex(from + static_cast<LONG>(k), inSize), weight});
        }
    }
    table.first.push_back(table.taps.size());
    return table;
}

ResampleWeightTable BuildResampleWeights(ResampleKernel kernel, double support, LONG inSize, LONG outSize)
{
    std::vector<LONG> froms(static_cast<size_t>(outSize));
    std::vector<std::vector<double>> raws(static_cast<size_t>(outSize));
    std::vector<double> sums(static_cast<size_t>(outSize));
    size_t widest = 1;
    LONG lowest = 0;
    for (LONG r = 0; r < outSize; ++r) {
        const size_t i = static_cast<size_t>(r);
        sums[i] = RawWeights(kernel, support, inSize, outSize, r, froms[i], raws[i]);
        widest = std::max(widest, raws[i].size());
        lowest = std::min(lowest, froms[i]);
    }
    ResampleWeightTable table;
    table.taps = static_cast<int>((widest + 1) / 2 * 2);
    const size_t taps = static_cast<size_t>(table.taps);
    table.inside = -lowest;
    table.start.resize(static_cast<size_t>(outSize));
    table.used.resize(static_cast<size_t>(outSize));
    table.weights.assign(static_cast<size_t>(outSize) * taps, 0);
    LONG end = table.inside + inSize;
    const double one = 1 << kResampleWeightBits;
    for (size_t i = 0; i < static_cast<size_t>(outSize); ++i) {
        table.start[i] = froms[i] - lowest;
        end = std::max<LONG>(end, table.start[i] + table.taps);
        int16_t* weights = &table.weights[i * taps];
        const std::vector<double>& raw = raws[i];
        // Rounded, then the remainder given to the heaviest tap so the sum
        // is exact.
        int total = 0;
        size_t heaviest = 0;
        for (size_t k = 0; k < raw.size(); ++k) {
            const double share = sums[i] != 0.0 ? raw[k] / sums[i] : (k == raw.size() / 2 ? 1.0 : 0.0);
            weights[k] = static_cast<int16_t>(std::lround(share * one));
            total += weights[k];
            if (std::fabs(raw[k]) > std::fabs(raw[heaviest]))
                heaviest = k;
        }
        weights[heaviest] = static_cast<int16_t>(weights[heaviest] + (static_cast<int>(one) - total));
        size_t used = raw.size();
        while (used > 1 && weights[used - 1] == 0)
            --used;
        table.used[i] = static_cast<int>((used + 1) / 2 * 2);
    }
    table.source.resize(static_cast<size_t>(end));
    for (LONG p = 0; p < end; ++p)
        table.source[static_cast<size_t>(p)] = MirrorIndex(p + lowest, inSize);
    return table;
}
