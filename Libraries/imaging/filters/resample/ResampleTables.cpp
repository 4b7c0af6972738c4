#include "imaging/filters/resample/ResampleTables.h"

#include <cmath>
#include <numbers>

float Lanczos3Kernel(float x)
{
    x = std::fabs(x);
    if (x < 0.000001f)
        return 1.0f;
    if (x >= 3.0f)
        return 0.0f;
    const float pi = std::numbers::pi_v<float>;
    const float a = pi * x, b = pi * x / 3.0f;
    return std::sin(a) * std::sin(b) / (a * b);
}

namespace {

ResampleTables BuildTables()
{
    ResampleTables t{};
    for (size_t i = 0; i < t.lanczosFloat.size(); ++i) {
        const float value = i == 0 ? 1.0f : Lanczos3Kernel(static_cast<float>(i) / 256.0f);
        t.lanczosFloat[i] = value;
        t.lanczosFixed[i] = i == 0 ? 1024 : static_cast<INT>(value * 1024.0f + 0.5f);
    }
    for (size_t i = 0; i < t.catmullRomFloat.size(); ++i) {
        const float x = static_cast<float>(i) / 256.0f;
        const float value = x < 1 ? (1.5f * x - 2.5f) * x * x + 1 : ((-0.5f * x + 2.5f) * x - 4) * x + 2;
        t.catmullRomFloat[i] = value;
        t.catmullRomFixed[i] = static_cast<INT>(value * 1024.0f + 0.5f);
    }
    for (size_t i = 0; i < t.logarithm.size(); ++i)
        t.logarithm[i] = static_cast<INT>(106.0 * std::log10(static_cast<double>(i) + 1.0));
    return t;
}

} // namespace

const ResampleTables& GetResampleTables()
{
    // A function-local static is built once, a second thread waiting for
    // the first.
    static const ResampleTables tables = BuildTables();
    return tables;
}
