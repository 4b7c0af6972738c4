#include "imaging/operations/ToneCurve.h"

#include "imaging/buffer/DIB.h"

#include <fstream>

namespace {

int Luminance(const BYTE* p) { return static_cast<int>(0.59 * p[1] + 0.30 * p[2] + 0.11 * p[0]); }

} // namespace

bool ComputeToneCurve(const CDIBPtr& first, const CDIBPtr& second, ImagingProgressCallback progress, void* context,
                      std::array<int, 256>& levels)
{
    if (!first || !second || first->GetBitCount() != 24 || second->GetBitCount() != 24 ||
        second->GetWidth() < first->GetWidth() || second->GetHeight() < first->GetHeight())
        return false;
    std::array<long long, 256> sums{};
    std::array<long long, 256> counts{};
    const LONG rows = first->GetHeight();
    for (LONG y = 0; y < rows; ++y) {
        const BYTE* a = first->GetRow(y);
        const BYTE* b = second->GetRow(y);
        for (LONG x = 0; x < first->GetWidth(); ++x) {
            const int level = Luminance(a + 3 * x);
            sums[level] += Luminance(b + 3 * x);
            ++counts[level];
        }
        if (progress && !progress(context, static_cast<DWORD>(y), static_cast<DWORD>(rows)))
            return false;
    }
    int previous = 0;
    for (int i = 0; i < 256; ++i) {
        if (counts[i])
            previous = static_cast<int>(sums[i] / counts[i]);
        levels[i] = previous;
    }
    return true;
}

bool CompareToneCurve(const CDIBPtr& second, const CDIBPtr& first, ImagingProgressCallback progress, void* context)
{
    std::array<int, 256> levels{};
    if (!ComputeToneCurve(first, second, progress, context, levels))
        return false;
    std::ofstream out("Curve.txt", std::ios::trunc);
    for (int value : levels)
        out << value << '\n';
    out.flush();
    return static_cast<bool>(out);
}
