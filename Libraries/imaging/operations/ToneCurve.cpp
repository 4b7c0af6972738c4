#include "imaging/operations/ToneCurve.h"

#include "imaging/buffer/DIB.h"
#include "imaging/operations/LuminanceCurve.h"

#include <fstream>

bool ComputeToneCurve(const CDIBPtr& first, const CDIBPtr& second, ImagingProgressCallback progress, void* context,
                      std::array<int, 256>& levels)
{
    if (!first || !second || first->GetBitCount() != 24 || second->GetBitCount() != 24 ||
        second->GetWidth() < first->GetWidth() || second->GetHeight() < first->GetHeight())
        return false;
    return AverageLuminanceByLevel(
        first->GetWidth(), first->GetHeight(), [&](LONG y) -> const BYTE* { return first->GetRow(y); },
        [&](LONG y) -> const BYTE* { return second->GetRow(y); }, 256, progress, context, levels.data());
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
