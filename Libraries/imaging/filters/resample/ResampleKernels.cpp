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

ResampleTapTable BuildResampleTaps(ResampleKernel kernel, double support, LONG inSize, LONG outSize)
{
    ResampleTapTable table;
    table.first.reserve(static_cast<size_t>(outSize) + 1);
    const double scale = static_cast<double>(outSize) / inSize;
    const bool enlarging = scale >= 1.0;
    const double reach = enlarging ? support : support / scale;
    std::vector<double> raw;
    for (LONG r = 0; r < outSize; ++r) {
        table.first.push_back(table.taps.size());
        const double centre = enlarging ? (r + 0.5) / scale - 0.5 : r / scale;
        const LONG from = static_cast<LONG>(std::ceil(centre - reach));
        const LONG to = static_cast<LONG>(std::floor(centre + reach));
        raw.clear();
        double sum = 0.0;
        for (LONG j = from; j <= to; ++j) {
            const double w = enlarging ? KernelWeight(kernel, centre - j)
                                       : KernelWeight(kernel, (centre - j) * scale) * scale;
            raw.push_back(w);
            sum += w;
        }
        for (LONG j = from; j <= to; ++j) {
            const int fixed = static_cast<int>(raw[static_cast<size_t>(j - from)] * 65536.0 + 0.5);
            const int weight = sum != 0.0 ? static_cast<int>(fixed / sum) : fixed;
            table.taps.push_back({MirrorIndex(j, inSize), weight});
        }
    }
    table.first.push_back(table.taps.size());
    return table;
}
