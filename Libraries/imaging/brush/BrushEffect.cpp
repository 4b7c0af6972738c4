#include "imaging/brush/BrushEffect.h"

#include "imaging/blend/BlendModes.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/composite/PixelCompositing.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/ConvertDIBFormat.h"

#include <algorithm>

void ApplyBrushEffect(const CDIBPtr& target, const CDIBPtr& effect, const CDIBPtr& strokeMask,
                      const CompositeParams& params, const CDIBPtr& selection)
{
    if (!target || !effect || !strokeMask || !effect->IsSameSize(target) ||
        strokeMask->GetPixelFormat() != PixelFormatGrey8 || target->IsDeepColor())
        return;
    if (selection && (!selection->IsSameSize(target) || selection->GetPixelFormat() != PixelFormatGrey8))
        return;
    const int bits = target->GetBitCount();
    if (bits != 8 && bits != 24 && bits != 32)
        return;
    CDIBPtr source = effect;
    if (effect->GetBitCount() != bits) {
        source = ConvertDIBFormat(effect, target->GetPixelFormat());
        if (!source)
            return;
    }
    const long long height = target->GetHeight();
    const long long maskWidth = strokeMask->GetWidth(), maskHeight = strokeMask->GetHeight();
    const long long firstRow = height - params.y - maskHeight, firstColumn = params.x;
    const long long top = std::max(firstRow, 0LL), bottom = std::min(firstRow + maskHeight, height);
    const long long left = std::max(firstColumn, 0LL), right = std::min(firstColumn + maskWidth, static_cast<long long>(target->GetWidth()));
    if (top >= bottom || left >= right)
        return;
    const int n = bits / 8;
    const double o = params.opacity / 100.0;
    ParallelRows(static_cast<LONG>(bottom - top), [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            const LONG row = static_cast<LONG>(top + i);
            BYTE* t = target->GetRow(row);
            const BYTE* e = source->GetRow(row);
            const BYTE* m = strokeMask->GetRow(static_cast<LONG>(row - firstRow));
            const BYTE* v = selection ? selection->GetRow(row) : nullptr;
            for (long long col = left; col < right; ++col) {
                const int mask = m[col - firstColumn];
                BYTE* tp = t + col * n;
                const BYTE* ep = e + col * n;
                if (v) {
                    if (v[col] == 0)
                        continue;
                    const int coverage = static_cast<int>(mask * o * v[col] * 0.00392156862745098 + 0.5);
                    BlendPixelMode8(tp, ep, coverage, params.blendMode, n, params.alphaMode, nullptr);
                } else if (params.opacity != 100) {
                    BlendPixelMode8(tp, ep, static_cast<int>(mask * o + 0.5), params.blendMode, n, params.alphaMode, nullptr);
                } else if (params.blendMode != kBlendNormal) {
                    BlendPixelMode8(tp, ep, mask, params.blendMode, n, params.alphaMode, nullptr);
                } else {
                    BlendPixel8(tp, ep, mask, n, params.alphaMode);
                }
            }
        }
    });
}
