#include "imaging/brush/MaskedBrushComposite.h"

#include "imaging/blend/BlendModes.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/composite/PixelCompositing.h"
#include "imaging/helpers/NumericHelpers.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/Samples16.h"

#include <algorithm>
#include <cstring>

namespace {

// The rectangle cut to the target, as columns and memory rows.
struct Span {
    LONG left, right;
    LONG firstRow, endRow;
    bool Empty() const { return left >= right || firstRow >= endRow; }
};

Span ClipToTarget(const CDIBPtr& target, const RECT& rect, LONG height)
{
    const LONG left = std::max<LONG>(rect.left, 0), right = std::min<LONG>(rect.right, target->GetWidth());
    const LONG top = std::max<LONG>(rect.top, 0), bottom = std::min<LONG>(rect.bottom, target->GetHeight());
    return Span{left, right, target->GetHeight() - bottom, height - top};
}

bool Covers(const CDIBPtr& dib, const Span& span)
{
    return dib && dib->GetWidth() >= span.right && dib->GetHeight() >= span.endRow;
}

int Scaled(int mask, double q) { return static_cast<int>(RoundHalfEven(static_cast<float>(mask * q))); }

// One 8-bit colour pixel (3 or 4 channels) laid from `paint` onto `base`
// into `out`, as the RGB24 and RGBA32 cases do.
void Paint24(BYTE* out, const BYTE* base, const BYTE* paint, int m, const BrushCompositeParams& p, double q)
{
    if (p.opacity == 100 && p.blendMode == kBlendNormal) {
        if (m == 255) {
            std::memcpy(out, paint, 3);
        } else {
            for (int c = 0; c < 3; ++c)
                Lerp8(&out[c], paint[c], base[c], m);
        }
        return;
    }
    BYTE pixel[3] = {base[0], base[1], base[2]};
    BlendModePixel8(pixel, paint, p.opacity == 100 ? m : Scaled(m, q), p.blendMode, 3, nullptr);
    std::memcpy(out, pixel, 3);
}

void Paint32(BYTE* out, const BYTE* base, const BYTE* paint, int m, const BrushCompositeParams& p, double q)
{
    if (p.opacity == 100 && p.blendMode == kBlendNormal) {
        BlendPixel8To(out, paint, base, m, p.alphaMode);
        return;
    }
    BYTE pixel[4] = {base[0], base[1], base[2], base[3]};
    BlendPixelMode8(pixel, paint, p.opacity == 100 ? m : Scaled(m, q), p.blendMode, 4, p.alphaMode, nullptr);
    std::memcpy(out, pixel, 4);
}

void Paint64(BYTE* out, const BYTE* base, const WORD* paint, int coverage, const BrushCompositeParams& p)
{
    WORD pixel[4];
    std::memcpy(pixel, base, 8);
    BlendPixelRGBA16(pixel, paint, coverage, p.blendMode, p.alphaMode);
    std::memcpy(out, pixel, 8);
}

// The blue, green and red high bytes of an RGB64 pixel.
void HighBytes(const BYTE* rgb64, BYTE* bgr)
{
    bgr[0] = rgb64[5];
    bgr[1] = rgb64[3];
    bgr[2] = rgb64[1];
}

template <typename PerRow>
void RunRows(const Span& span, PerRow perRow)
{
    ParallelRows(span.endRow - span.firstRow, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i)
            perRow(span.firstRow + i);
    });
}

} // namespace

bool CompositeEffectThroughMask(const CDIBPtr& target, const CDIBPtr& base, const CDIBPtr& effect, const CDIBPtr& mask,
                                const BrushCompositeParams& p)
{
    if (!target || !base || !effect || !mask || !p.rect)
        return false;
    const Span span = ClipToTarget(target, *p.rect, std::min(target->GetHeight(), base->GetHeight()));
    if (span.Empty())
        return true;
    if (!Covers(target, span) || !Covers(base, span) || !Covers(effect, span) || !Covers(mask, span))
        return false;
    const double q = p.opacity / 100.0;
    const int tf = target->GetPixelFormat(), bf = base->GetPixelFormat(), ef = effect->GetPixelFormat();
    auto all = [&](int format) { return tf == format && bf == format && ef == format; };
    RunRows(span, [&](LONG row) {
        BYTE* t = target->GetRow(row);
        const BYTE* b = base->GetRow(row);
        const BYTE* e = effect->GetRow(row);
        const BYTE* m = mask->GetRow(row);
        for (LONG x = span.left; x < span.right; ++x) {
            if (all(PixelFormatRGB24)) {
                Paint24(t + 3 * x, b + 3 * x, e + 3 * x, m[x], p, q);
            } else if (all(PixelFormatRGBA32)) {
                Paint32(t + 4 * x, b + 4 * x, e + 4 * x, m[x], p, q);
            } else if (all(PixelFormatRGB64)) {
                WORD paint[4];
                std::memcpy(paint, e + 8 * x, 8);
                Paint64(t + 8 * x, b + 8 * x, paint, static_cast<int>(RoundHalfEven(static_cast<float>(q * 256 * m[x]))), p);
            } else if (tf == PixelFormatRGB24 && bf == PixelFormatRGB64 && ef == PixelFormatRGB24) {
                BYTE pixel[3];
                HighBytes(b + 8 * x, pixel);
                BlendModePixel8(pixel, e + 3 * x, Scaled(m[x], q), p.blendMode, 3, nullptr);
                std::memcpy(t + 3 * x, pixel, 3);
            } else if (all(PixelFormatGrey8)) {
                BYTE pixel[3] = {b[x], b[x], b[x]};
                const BYTE paint[3] = {e[x], e[x], e[x]};
                BlendModePixel8(pixel, paint, m[x], p.blendMode, 3, nullptr);
                t[x] = pixel[0];
            } else if (all(PixelFormatGrey16)) {
                // The alpha word of the temporary pixels is opaque.
                const WORD bv = Load16(b + 2 * x), ev = Load16(e + 2 * x);
                WORD pixel[4] = {bv, bv, bv, 0xFFFF};
                const WORD paint[4] = {ev, ev, ev, 0xFFFF};
                BlendPixelRGBA16(pixel, paint, m[x] * 256, p.blendMode, p.alphaMode);
                Store16(t + 2 * x, pixel[0]);
            } else {
                return;
            }
        }
    });
    return true;
}

void FillColourThroughMask(const CDIBPtr& target, const CDIBPtr& base, DWORD colour, const CDIBPtr& mask,
                           const BrushCompositeParams& p)
{
    if (!target || !p.rect)
        return;
    const Span span = ClipToTarget(target, *p.rect, target->GetHeight());
    if (span.Empty() || !Covers(base, span) || !Covers(mask, span))
        return;
    const double q = p.opacity / 100.0;
    const BYTE red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    const BYTE paint8[4] = {blue, green, red, 255};
    const WORD paint16[4] = {static_cast<WORD>(red * 256), static_cast<WORD>(green * 256), static_cast<WORD>(blue * 256),
                             static_cast<WORD>(255 * 256)};
    const int tb = target->GetBitCount(), bb = base->GetBitCount();
    RunRows(span, [&](LONG row) {
        BYTE* t = target->GetRow(row);
        const BYTE* b = base->GetRow(row);
        const BYTE* m = mask->GetRow(row);
        for (LONG x = span.left; x < span.right; ++x) {
            if (tb == 24 && bb == 24) {
                Paint24(t + 3 * x, b + 3 * x, paint8, m[x], p, q);
            } else if (tb == 32 && bb == 32) {
                Paint32(t + 4 * x, b + 4 * x, paint8, m[x], p, q);
            } else if (tb == 64 && bb == 64) {
                Paint64(t + 8 * x, b + 8 * x, paint16, static_cast<int>(RoundHalfEven(static_cast<float>(m[x] * 256 * q))), p);
            } else if (tb == 24 && bb == 64) {
                BYTE pixel[3];
                HighBytes(b + 8 * x, pixel);
                BlendModePixel8(pixel, paint8, m[x], p.blendMode, 3, nullptr);
                std::memcpy(t + 3 * x, pixel, 3);
            } else {
                return;
            }
        }
    });
}
