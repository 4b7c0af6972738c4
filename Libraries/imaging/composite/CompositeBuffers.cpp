#include "imaging/composite/CompositeBuffers.h"

#include "imaging/blend/BlendModes.h"
#include "imaging/blend/DissolveRandom.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/composite/AlphaOverRow.h"
#include "imaging/composite/PixelCompositing.h"
#include "imaging/helpers/NumericHelpers.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/DirectConverters.h"
#include "imaging/pixels/Samples16.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

bool IsEmpty(const CDIBPtr& dib) { return !dib || dib->GetWidth() <= 0 || dib->GetHeight() <= 0; }

bool IsCopyableBitCount(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64; }

int RoundToInt(float x) { return static_cast<int>(RoundHalfEven(x)); }

bool MaskFits(const CDIBPtr& mask, const CDIBPtr& buffer)
{
    if (!mask)
        return true;
    const int bits = mask->GetBitCount();
    if (bits != 8 && bits != 16)
        return false;
    if ((bits == 16) != buffer->IsDeepColor())
        return false;
    return mask->GetWidth() == buffer->GetWidth() && mask->GetHeight() == buffer->GetHeight();
}

// The rectangle lies in the destination and, moved by (x, rowOffset), in
// the source.
bool RectInside(const CDIBPtr& source, const CDIBPtr& destination, const RECT& r, LONG x, LONG rowOffset)
{
    if (r.left < 0 || r.top < 0 || r.right > destination->GetWidth() || r.bottom > destination->GetHeight())
        return false;
    if (r.left >= r.right || r.top >= r.bottom)
        return true;
    const long long sl = static_cast<long long>(r.left) - x, sr = static_cast<long long>(r.right) - x;
    const long long st = static_cast<long long>(r.top) - rowOffset, sb = static_cast<long long>(r.bottom) - rowOffset;
    return sl >= 0 && st >= 0 && sr <= source->GetWidth() && sb <= source->GetHeight();
}

// Everything one composite needs, read by every worker.
struct Composite {
    CDIBPtr destination, destinationMask, source, sourceMask;
    int bits = 0;
    int maximum = 255;
    int op = 255;           // opacity in channel units
    float opFraction = 1.0f;
    int blendMode = 0;
    int alphaMode = 0;
    const int* mix = nullptr;
    LONG x = 0;
    LONG rowOffset = 0;     // destination row minus source row
    RECT rect{};            // columns and memory rows
};

// The combined coverage of the masks at one pixel: M without masks.
struct MaskRow {
    const BYTE* destination = nullptr;  // at column 0 of the destination
    const BYTE* source = nullptr;       // at column 0 of the source
};

int MaskValue(const Composite& c, const MaskRow& m, LONG j)
{
    const LONG sj = j - c.x;
    if (c.maximum == 65535) {
        const int dm = m.destination ? Load16(m.destination + 2 * j) : -1;
        const int sm = m.source ? Load16(m.source + 2 * sj) : -1;
        if (dm >= 0 && sm >= 0)
            return static_cast<int>((static_cast<long long>(sm) * dm) >> 16);
        return dm >= 0 ? dm : sm >= 0 ? sm : 65535;
    }
    const int dm = m.destination ? m.destination[j] : -1;
    const int sm = m.source ? m.source[sj] : -1;
    if (dm >= 0 && sm >= 0)
        return c.bits == 8 ? RoundToInt(static_cast<float>(sm * dm) / 255.0f) : (sm * dm) >> 8;
    return dm >= 0 ? dm : sm >= 0 ? sm : 255;
}

bool AnyMask(const Composite& c) { return c.destinationMask || c.sourceMask; }

// 1- and 4-bit pixels: copied where masks are present and allow it.
void PackedRow(const Composite& c, BYTE* d, const BYTE* s, const MaskRow& m)
{
    if (!AnyMask(c))
        return;
    const int bits = c.bits;
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (LONG j = c.rect.left; j < c.rect.right; ++j) {
        if ((m.destination && m.destination[j] == 0) || (m.source && m.source[j - c.x] == 0))
            continue;
        const LONG sj = j - c.x;
        const int sShift = (perByte - 1 - sj % perByte) * bits;
        const int dShift = (perByte - 1 - j % perByte) * bits;
        const int value = (s[sj / perByte] >> sShift) & mask;
        BYTE& target = d[j / perByte];
        target = static_cast<BYTE>((target & ~(mask << dShift)) | (value << dShift));
    }
}

void Grey8Row(const Composite& c, BYTE* d, const BYTE* s, const MaskRow& m)
{
    for (LONG j = c.rect.left; j < c.rect.right; ++j) {
        const int amount = RoundToInt(static_cast<float>(MaskValue(c, m, j)) * c.opFraction);
        if (amount)
            BlendModeGrey8(d + j, s[j - c.x], amount, c.blendMode, nullptr);
    }
}

void Grey16Row(const Composite& c, BYTE* d, const BYTE* s, const MaskRow& m)
{
    for (LONG j = c.rect.left; j < c.rect.right; ++j) {
        const int amount = RoundToInt(static_cast<float>(MaskValue(c, m, j)) * c.opFraction);
        if (!amount)
            continue;
        WORD value = Load16(d + 2 * j);
        BlendModeGrey16(&value, Load16(s + 2 * (j - c.x)), amount, c.blendMode);
        Store16(d + 2 * j, value);
    }
}

void RGB24Row(const Composite& c, BYTE* d, const BYTE* s, const MaskRow& m)
{
    for (LONG j = c.rect.left; j < c.rect.right; ++j) {
        const int product = MaskValue(c, m, j) * c.op;
        if (product <= 254)
            continue;
        const int amount = product / 255;
        BYTE* dp = d + 3 * j;
        const BYTE* sp = s + 3 * (j - c.x);
        if (c.blendMode != kBlendNormal)
            BlendModePixel8(dp, sp, amount, c.blendMode, 3, c.mix);
        else
            BlendPixel8(dp, sp, amount, 3, c.alphaMode);
    }
}

void RGBA32Row(const Composite& c, BYTE* d, const BYTE* s, const MaskRow& m)
{
    for (LONG j = c.rect.left; j < c.rect.right; ++j) {
        const int amount = MaskValue(c, m, j) * c.op / 255;
        if (!amount)
            continue;
        BYTE* dp = d + 4 * j;
        const BYTE* sp = s + 4 * (j - c.x);
        if (c.blendMode != kBlendNormal)
            BlendPixelMode8(dp, sp, amount, c.blendMode, 4, c.alphaMode, nullptr);
        else
            BlendPixel8(dp, sp, amount, 4, c.alphaMode);
    }
}

void RGB64Row(const Composite& c, BYTE* d, const BYTE* s, const MaskRow& m)
{
    for (LONG j = c.rect.left; j < c.rect.right; ++j) {
        const int amount = static_cast<int>(static_cast<long long>(MaskValue(c, m, j)) * c.op / 65535);
        if (!amount)
            continue;
        WORD dp[4], sp[4];
        std::memcpy(dp, d + 8 * j, 8);
        std::memcpy(sp, s + 8 * (j - c.x), 8);
        BlendPixelRGBA16(dp, sp, amount, c.blendMode, c.alphaMode);
        std::memcpy(d + 8 * j, dp, 8);
    }
}

void CompositeRow(const Composite& c, LONG row)
{
    BYTE* d = c.destination->GetRow(row);
    const BYTE* s = c.source->GetRow(row - c.rowOffset);
    MaskRow m;
    if (c.destinationMask)
        m.destination = c.destinationMask->GetRow(row);
    if (c.sourceMask)
        m.source = c.sourceMask->GetRow(row - c.rowOffset);
    switch (c.bits) {
    case 1:
    case 4: PackedRow(c, d, s, m); break;
    case 8: Grey8Row(c, d, s, m); break;
    case 16:
        if (c.destination->GetPixelFormat() == PixelFormatGrey16)
            Grey16Row(c, d, s, m);
        break;
    case 24: RGB24Row(c, d, s, m); break;
    case 32:
        if (c.alphaMode == kAlphaComposite && c.blendMode == kBlendNormal && c.op == 255 && !AnyMask(c))
            AlphaOverRowRGBA32(d + 4 * c.rect.left, s + 4 * (c.rect.left - c.x), c.rect.right - c.rect.left);
        else
            RGBA32Row(c, d, s, m);
        break;
    case 64: RGB64Row(c, d, s, m); break;
    default: break;
    }
}

// The source's place in destination columns and memory rows, cut to the
// destination and the clip.
RECT WorkingRect(const CDIBPtr& destination, const CDIBPtr& source, const CompositeParams& params)
{
    const long long hd = destination->GetHeight();
    long long left = params.x, right = static_cast<long long>(params.x) + source->GetWidth();
    long long top = hd - params.y - source->GetHeight(), bottom = hd - params.y;
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, destination->GetWidth());
    bottom = std::min(bottom, hd);
    if (params.clip) {
        left = std::max<long long>(left, params.clip->left);
        right = std::min<long long>(right, params.clip->right);
        top = std::max(top, hd - params.clip->bottom);
        bottom = std::min(bottom, hd - params.clip->top);
    }
    if (left >= right || top >= bottom)
        return RECT{0, 0, 0, 0};
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

// Alpha mode 3 asks for the alpha alone, and a plain copy would replace
// the colours too; everything else the copy gives as the pixels would.
bool CopyKeepsAlphaMode(int bits, int alphaMode) { return !((bits == 32 || bits == 64) && alphaMode == kAlphaOnly); }

} // namespace

bool CompositeBuffers(const CDIBPtr& destination, const CDIBPtr& destinationMask, const CDIBPtr& source,
                      const CDIBPtr& sourceMask, const CompositeParams& params, ImagingProgressCallback progress,
                      void* context)
{
    if (IsEmpty(destination) || IsEmpty(source) || destination->GetBitCount() != source->GetBitCount())
        return false;
    if (!MaskFits(destinationMask, destination) || !MaskFits(sourceMask, source))
        return false;
    if (destinationMask && sourceMask && destinationMask->GetBitCount() != sourceMask->GetBitCount())
        return false;

    Composite c;
    c.destination = destination;
    c.destinationMask = destinationMask;
    c.source = source;
    c.sourceMask = sourceMask;
    c.bits = destination->GetBitCount();
    c.maximum = destination->IsDeepColor() ? 65535 : 255;
    c.op = std::clamp(params.opacity, 0, 100) * c.maximum / 100;
    c.opFraction = static_cast<float>(c.op) / static_cast<float>(c.maximum);
    c.blendMode = params.blendMode;
    c.alphaMode = params.alphaMode;
    c.mix = params.mix;
    c.x = params.x;
    c.rowOffset = destination->GetHeight() - params.y - source->GetHeight();
    c.rect = WorkingRect(destination, source, params);
    if (params.blendMode == kBlendDissolve)
        SeedDissolveRandom(1);
    if (c.rect.left >= c.rect.right)
        return true;

    if (!AnyMask(c) && c.op == c.maximum && c.blendMode == kBlendNormal && c.alphaMode != kAlphaComposite &&
        CopyKeepsAlphaMode(c.bits, c.alphaMode) && CopyRegion(source, destination, c.rect, c.x, c.rowOffset))
        return true;
    if (params.opacity == 100 && c.blendMode == kBlendNormal && !destinationMask && sourceMask &&
        MaskedCopy(source, sourceMask, destination, c.rect, c.x, c.rowOffset, c.alphaMode))
        return true;

    const LONG rows = c.rect.bottom - c.rect.top;
    std::atomic<bool> cancelled{false};
    ParallelRows(rows, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            if (cancelled.load(std::memory_order_relaxed))
                return;
            if (first == 0 && progress && context && i % 10 == 0 &&
                !progress(context, static_cast<DWORD>(i), static_cast<DWORD>(rows))) {
                cancelled.store(true);
                return;
            }
            CompositeRow(c, c.rect.top + i);
        }
    });
    return !cancelled.load();
}

bool CompositeBuffersConverted(const CDIBPtr& destination, const CDIBPtr& destinationMask, const CDIBPtr& source,
                               const CDIBPtr& sourceMask, const CompositeParams& params,
                               ImagingProgressCallback progress, void* context)
{
    if (IsEmpty(destination) || IsEmpty(source))
        return false;
    CDIBPtr converted = source;
    if (source->GetPixelFormat() != destination->GetPixelFormat()) {
        converted = ConvertDIBFormat(source, destination->GetPixelFormat(), progress, context);
        if (!converted)
            return false;
    }
    return CompositeBuffers(destination, destinationMask, converted, sourceMask, params, nullptr, nullptr);
}

CDIBPtr CompositeToNewBuffer(const CDIBPtr& destination, const CDIBPtr& destinationMask, const CDIBPtr& source,
                             const CDIBPtr& sourceMask, const CompositeParams& params,
                             ImagingProgressCallback progress, void* context)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory || IsEmpty(destination) || IsEmpty(source))
        return CDIBPtr();
    CDIBPtr copy = factory->CopyDIB(destination);
    if (!copy)
        return CDIBPtr();
    CDIBPtr converted = source;
    if (source->GetPixelFormat() != copy->GetPixelFormat()) {
        converted = ConvertDIBFormat(source, copy->GetPixelFormat());
        if (!converted)
            return CDIBPtr();
    }
    auto widened = [](const CDIBPtr& mask, const CDIBPtr& buffer) {
        if (mask && buffer->IsDeepColor() && mask->GetPixelFormat() == PixelFormatGrey8)
            return ConvertGrey8ToGrey16(mask);
        return mask;
    };
    const CDIBPtr sourceMask16 = widened(sourceMask, converted);
    const CDIBPtr destinationMask16 = widened(destinationMask, copy);
    if ((sourceMask && !sourceMask16) || (destinationMask && !destinationMask16))
        return CDIBPtr();
    if (!CompositeBuffers(copy, destinationMask16, converted, sourceMask16, params, progress, context))
        return CDIBPtr();
    return copy;
}

bool CopyRegion(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect, LONG x, LONG rowOffset)
{
    if (IsEmpty(source) || IsEmpty(destination) || source->GetBitCount() != destination->GetBitCount())
        return false;
    const int bits = source->GetBitCount();
    if (!IsCopyableBitCount(bits) || !RectInside(source, destination, rect, x, rowOffset))
        return false;
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return true;
    const SIZE_T bytesPerPixel = static_cast<SIZE_T>(bits / 8);
    const SIZE_T bytes = static_cast<SIZE_T>(rect.right - rect.left) * bytesPerPixel;
    ParallelRows(rect.bottom - rect.top, [&](LONG first, LONG end) {
        for (LONG r = rect.top + first; r < rect.top + end; ++r)
            std::memcpy(destination->GetRow(r) + rect.left * bytesPerPixel,
                        source->GetRow(r - rowOffset) + (rect.left - x) * bytesPerPixel, bytes);
    });
    return true;
}

bool MaskedCopy(const CDIBPtr& source, const CDIBPtr& sourceMask, const CDIBPtr& destination, const RECT& rect,
                LONG x, LONG rowOffset, int alphaMode)
{
    if (IsEmpty(source) || IsEmpty(destination) || source->GetBitCount() != destination->GetBitCount())
        return false;
    const int bits = source->GetBitCount();
    if (!IsCopyableBitCount(bits) || !MaskFits(sourceMask, source) || !sourceMask ||
        !RectInside(source, destination, rect, x, rowOffset))
        return false;
    const bool wideMask = sourceMask->GetBitCount() == 16;
    ParallelRows(rect.bottom - rect.top, [&](LONG first, LONG end) {
        for (LONG r = rect.top + first; r < rect.top + end; ++r) {
            BYTE* d = destination->GetRow(r);
            const BYTE* s = source->GetRow(r - rowOffset);
            const BYTE* m = sourceMask->GetRow(r - rowOffset);
            for (LONG j = rect.left; j < rect.right; ++j) {
                const LONG sj = j - x;
                const int h = wideMask ? Load16(m + 2 * sj) : m[sj];
                if (!h)
                    continue;
                switch (bits) {
                case 24: BlendPixel8(d + 3 * j, s + 3 * sj, h, 3, alphaMode); break;
                case 32: BlendPixel8(d + 4 * j, s + 4 * sj, h, 4, alphaMode); break;
                case 8:
                    d[j] = static_cast<BYTE>(d[j] + RoundToInt(static_cast<float>(h * (s[sj] - d[j])) / 255.0f));
                    break;
                case 16: {
                    WORD value = Load16(d + 2 * j);
                    Lerp16InPlace(&value, Load16(s + 2 * sj), h);
                    Store16(d + 2 * j, value);
                    break;
                }
                case 64: {
                    WORD dp[4], sp[4];
                    std::memcpy(dp, d + 8 * j, 8);
                    std::memcpy(sp, s + 8 * sj, 8);
                    if (alphaMode != kAlphaColourOnly) {
                        BlendPixel16(dp, sp, h, 4, alphaMode);
                    } else if (h == 65535) {
                        std::memcpy(dp, sp, 8);
                    } else {
                        for (int k = 0; k < 3; ++k)
                            Lerp16InPlace(&dp[k], sp[k], h);
                    }
                    std::memcpy(d + 8 * j, dp, 8);
                    break;
                }
                default: break;
                }
            }
        }
    });
    return true;
}
