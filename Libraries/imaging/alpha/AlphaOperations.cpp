#include "imaging/alpha/AlphaOperations.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/Samples16.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr float kBy255 = 0.003921569f;
constexpr float kBy65535 = 1.5259022e-05f;

bool Valid(const CDIBPtr& dib) { return dib && dib->GetHeader() && dib->GetRow(0); }

bool IsMaskFor(const CDIBPtr& mask, const CDIBPtr& image)
{
    return Valid(mask) && mask->GetBitCount() == 8 && image->IsSameSize(mask);
}

// A new image of the source's geometry; Grey8 results get the grey ramp.
CDIBPtr MakeLike(const CDIBPtr& source)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    const LONG width = source->GetWidth(), height = source->GetHeader()->biHeight;
    switch (source->GetPixelFormat()) {
    case PixelFormatGrey8: return factory->CreateGrey8(width, height, nullptr);
    case PixelFormatGrey16: return factory->GetDIB(width, height, 16, 0, nullptr, nullptr, true, 0);
    default: return factory->GetDIB(width, height, source->GetBitCount(), 0, nullptr, nullptr, false, 0);
    }
}

// Calls row(y) for every memory row of the image, rows in parallel.
void ForEachPixel(const CDIBPtr& image, const std::function<void(LONG y)>& row)
{
    ParallelRows(image->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y)
            row(y);
    });
}

} // namespace

bool CopyAlphaChannel(const CDIBPtr& source, const CDIBPtr& target)
{
    if (!Valid(source) || !Valid(target) || !source->IsSameSize(target) || !source->HasAlpha() ||
        source->GetPixelFormat() != target->GetPixelFormat())
        return false;
    const bool deep = source->GetPixelFormat() == PixelFormatRGB64;
    const LONG width = source->GetWidth();
    ForEachPixel(source, [&](LONG y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = target->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            if (deep)
                std::memcpy(out + 8 * x + 6, in + 8 * x + 6, 2);
            else
                out[4 * x + 3] = in[4 * x + 3];
        }
    });
    return true;
}

CDIBPtr ApplyMaskToAlpha(const CDIBPtr& image, const CDIBPtr& mask)
{
    if (!Valid(image) || !IsMaskFor(mask, image))
        return {};
    const int format = image->GetPixelFormat();
    const int bits = image->GetBitCount();
    if (bits != 32 && bits != 64 && format != PixelFormatGrey8 && format != PixelFormatGrey16)
        return {};
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr result = factory ? factory->CopyDIB(image) : CDIBPtr{};
    if (!result)
        return {};
    const LONG width = image->GetWidth();
    ForEachPixel(result, [&](LONG y) {
        const BYTE* m = mask->GetRow(y);
        BYTE* p = result->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const float share = m[x] * kBy255;
            if (bits == 32)
                p[4 * x + 3] = static_cast<BYTE>(share * p[4 * x + 3]);
            else if (bits == 64)
                Store16(p + 8 * x + 6, static_cast<unsigned>(share * Load16(p + 8 * x + 6)));
            else if (format == PixelFormatGrey8)
                p[x] = static_cast<BYTE>(share * p[x]);
            else
                Store16(p + 2 * x, static_cast<unsigned>(Load16(p + 2 * x) * share));
        }
    });
    return result;
}

CDIBPtr ExtractAlphaChannel(const CDIBPtr& image)
{
    if (!Valid(image) || !image->HasAlpha())
        return {};
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    const bool deep = image->IsDeepColor();
    const LONG width = image->GetWidth(), height = image->GetHeader()->biHeight;
    CDIBPtr grey = deep ? factory->GetDIB(width, height, 16, 0, nullptr, nullptr, true, 0)
                        : factory->CreateGrey8(width, height, nullptr);
    if (!grey)
        return {};
    ForEachPixel(image, [&](LONG y) {
        const BYTE* in = image->GetRow(y);
        BYTE* out = grey->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            if (deep)
                std::memcpy(out + 2 * x, in + 8 * x + 6, 2);
            else
                out[x] = in[4 * x + 3];
        }
    });
    return grey;
}

bool SetAlphaFromGrey(const CDIBPtr& grey, const CDIBPtr& target)
{
    if (!Valid(grey) || !Valid(target) || !grey->IsSameSize(target) || !target->HasAlpha())
        return false;
    const int greyFormat = grey->GetPixelFormat();
    if (greyFormat != PixelFormatGrey8 && greyFormat != PixelFormatGrey16)
        return false;
    const bool deep = target->GetPixelFormat() == PixelFormatRGB64, wide = greyFormat == PixelFormatGrey16;
    const LONG width = target->GetWidth();
    ForEachPixel(target, [&](LONG y) {
        const BYTE* g = grey->GetRow(y);
        BYTE* p = target->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const unsigned v = wide ? Load16(g + 2 * x) : g[x];
            if (deep)
                Store16(p + 8 * x + 6, wide ? v : v * 257);
            else
                p[4 * x + 3] = static_cast<BYTE>(wide ? static_cast<unsigned>(v * 0.0038910505836575876) : v);
        }
    });
    return true;
}

bool SetConstantAlpha(const CDIBPtr& image, float opacity)
{
    if (!Valid(image) || !image->HasAlpha())
        return false;
    const bool deep = image->GetPixelFormat() == PixelFormatRGB64;
    const float full = deep ? 65535.0f : 255.0f;
    // Clamped before the conversion, which would be undefined out of range.
    const unsigned alpha = static_cast<unsigned>(std::clamp(opacity * full, 0.0f, full));
    const LONG width = image->GetWidth();
    ForEachPixel(image, [&](LONG y) {
        BYTE* p = image->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            if (deep)
                Store16(p + 8 * x + 6, alpha);
            else
                p[4 * x + 3] = static_cast<BYTE>(alpha);
        }
    });
    return true;
}

namespace {

// Each colour channel c of a pixel with alpha a becomes scale(c, a).
template <typename Scale>
CDIBPtr ScaleColours(const CDIBPtr& image, Scale scale)
{
    if (!Valid(image) || !image->HasAlpha())
        return {};
    CDIBPtr result = MakeLike(image);
    if (!result)
        return {};
    const bool deep = image->GetPixelFormat() == PixelFormatRGB64;
    const LONG width = image->GetWidth();
    ForEachPixel(image, [&](LONG y) {
        const BYTE* in = image->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            if (deep) {
                const unsigned a = Load16(in + 8 * x + 6);
                for (int c = 0; c < 3; ++c)
                    Store16(out + 8 * x + 2 * c, scale(Load16(in + 8 * x + 2 * c), a, true));
                Store16(out + 8 * x + 6, a);
            } else {
                const unsigned a = in[4 * x + 3];
                for (int c = 0; c < 3; ++c)
                    out[4 * x + c] = static_cast<BYTE>(scale(in[4 * x + c], a, false));
                out[4 * x + 3] = static_cast<BYTE>(a);
            }
        }
    });
    return result;
}

} // namespace

CDIBPtr PremultiplyAlpha(const CDIBPtr& image)
{
    return ScaleColours(image, [](unsigned c, unsigned a, bool deep) {
        return static_cast<unsigned>(c * (a * (deep ? kBy65535 : kBy255)));
    });
}

CDIBPtr UnpremultiplyAlpha(const CDIBPtr& image)
{
    return ScaleColours(image, [](unsigned c, unsigned a, bool deep) -> unsigned {
        if (a == 0)
            return 0;
        const float full = deep ? 65535.0f : 255.0f;
        return static_cast<unsigned>(std::min(c * (full / static_cast<float>(a)), full));
    });
}

CDIBPtr FlattenOnColor(const CDIBPtr& image, DWORD color)
{
    if (!Valid(image) || image->GetPixelFormat() != PixelFormatRGBA32)
        return {};
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    CDIBPtr result =
        factory->GetDIB(image->GetWidth(), image->GetHeader()->biHeight, 24, 0, nullptr, nullptr, false, 0);
    if (!result)
        return {};
    const float background[3] = {static_cast<float>((color >> 16) & 0xFF), static_cast<float>((color >> 8) & 0xFF),
                                 static_cast<float>(color & 0xFF)};
    const LONG width = image->GetWidth();
    for (LONG y = 0; y < image->GetHeight(); ++y) {
        const BYTE* in = image->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const float a = in[4 * x + 3] * kBy255;
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = static_cast<BYTE>(in[4 * x + c] * a + (1.0f - a) * background[c]);
        }
    }
    return result;
}

CDIBPtr SplitByMask(const CDIBPtr& image, const CDIBPtr& mask)
{
    if (!Valid(image) || !image->HasAlpha() || !IsMaskFor(mask, image))
        return {};
    CDIBPtr result = MakeLike(image);
    if (!result)
        return {};
    const bool deep = image->GetPixelFormat() == PixelFormatRGB64;
    const LONG width = image->GetWidth();
    ForEachPixel(image, [&](LONG y) {
        const BYTE* m = mask->GetRow(y);
        BYTE* in = image->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            const float share = m[x] * kBy255;
            if (deep) {
                std::memcpy(out + 8 * x, in + 8 * x, 6);
                const unsigned alpha = Load16(in + 8 * x + 6);
                const unsigned taken = static_cast<unsigned>(share * alpha);
                Store16(out + 8 * x + 6, taken);
                Store16(in + 8 * x + 6, alpha > taken ? alpha - taken : 0);
            } else {
                std::memcpy(out + 4 * x, in + 4 * x, 3);
                const unsigned alpha = in[4 * x + 3];
                const unsigned taken = static_cast<unsigned>(share * alpha);
                out[4 * x + 3] = static_cast<BYTE>(taken);
                in[4 * x + 3] = static_cast<BYTE>(alpha > taken ? alpha - taken : 0);
            }
        }
    });
    return result;
}

CDIBPtr SplitGreyByMask(const CDIBPtr& image, const CDIBPtr& mask, int fill)
{
    if (!Valid(image) || !IsMaskFor(mask, image))
        return {};
    const int format = image->GetPixelFormat();
    if (format != PixelFormatGrey8 && format != PixelFormatGrey16)
        return {};
    CDIBPtr result = MakeLike(image);
    if (!result)
        return {};
    const bool wide = format == PixelFormatGrey16;
    const BYTE fillByte = static_cast<BYTE>(fill);
    const LONG width = image->GetWidth();
    ForEachPixel(image, [&](LONG y) {
        const BYTE* m = mask->GetRow(y);
        BYTE* in = image->GetRow(y);
        BYTE* out = result->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            if (wide) {
                if (m[x]) {
                    std::memcpy(out + 2 * x, in + 2 * x, 2);
                    Store16(in + 2 * x, fillByte * 256u);
                } else {
                    Store16(out + 2 * x, 0);
                }
            } else if (m[x]) {
                out[x] = in[x];
                in[x] = fillByte;
            } else {
                out[x] = 0;
            }
        }
    });
    return result;
}
