#include "imaging/pixels/FormatOperations.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/helpers/ParallelRows.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/DirectConverters.h"
#include "imaging/pixels/PixelFormatDistance.h"
#include "imaging/pixels/RowLoop.h"
#include "imaging/pixels/Samples16.h"

#include <cstring>

namespace {

using Converter = CDIBPtr (*)(const CDIBPtr&, ImagingProgressCallback, void*);

bool Reduce(CDIBPtr& image, Converter fromRGB64, Converter fromGrey16, ImagingProgressCallback progress, void* context)
{
    if (!image)
        return false;
    const int format = image->GetPixelFormat();
    const Converter convert = format == PixelFormatRGB64 ? fromRGB64 : format == PixelFormatGrey16 ? fromGrey16 : nullptr;
    if (!convert)
        return true;
    CDIBPtr reduced = convert(image, progress, context);
    if (!reduced)
        return false;
    reduced->AddFlags(image->GetFlags());
    image = reduced;
    return true;
}

} // namespace

bool ReduceToEightBitChannels(CDIBPtr& image, ImagingProgressCallback progress, void* context)
{
    return Reduce(image, ConvertRGB64ToRGB24, ConvertGrey16ToGrey8, progress, context);
}

bool ReduceToEightBitsKeepAlpha(CDIBPtr& image, ImagingProgressCallback progress, void* context)
{
    return Reduce(image, ConvertRGB64ToRGBA32, ConvertGrey16ToGrey8, progress, context);
}

bool ReduceToEightBitsRGB(CDIBPtr& image, ImagingProgressCallback progress, void* context)
{
    return Reduce(image, ConvertRGB64ToRGB24, ConvertGrey16ToRGB24, progress, context);
}

CDIBPtr ConvertToAlphaFormat(const CDIBPtr& source)
{
    if (!source)
        return {};
    const int format = source->GetPixelFormat();
    if (format == PixelFormatRGBA32 || format == PixelFormatRGB64)
        return source;
    const int toDeep = GetPixelFormatDistance(format, PixelFormatRGB64);
    const int to32 = GetPixelFormatDistance(format, PixelFormatRGBA32);
    return ConvertDIBFormat(source, toDeep <= to32 ? PixelFormatRGB64 : PixelFormatRGBA32);
}

bool DesaturateImage(const CDIBPtr& image)
{
    if (!image)
        return false;
    const int bits = image->GetBitCount();
    if (bits != 32 && bits != 64)
        return false;
    const LONG width = image->GetWidth();
    ParallelRows(image->GetHeight(), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            BYTE* row = image->GetRow(y);
            if (!row)
                continue;
            for (LONG x = 0; x < width; ++x) {
                if (bits == 32) {
                    BYTE* p = row + 4 * static_cast<SIZE_T>(x);
                    const BYTE grey = static_cast<BYTE>((p[0] * 117 + p[2] * 306 + p[1] * 601 + 512) >> 10);
                    p[0] = p[1] = p[2] = grey;
                } else {
                    BYTE* p = row + 8 * static_cast<SIZE_T>(x);
                    const unsigned grey =
                        (Load16(p) * 306u + Load16(p + 4) * 117u + Load16(p + 2) * 601u + 512u) >> 10;
                    Store16(p, static_cast<WORD>(grey));
                    Store16(p + 2, static_cast<WORD>(grey));
                    Store16(p + 4, static_cast<WORD>(grey));
                }
            }
        }
    });
    return true;
}

CDIBPtr FlattenAlphaOnWhite(const CDIBPtr& source, ImagingProgressCallback progress, void* context)
{
    if (!source || !source->GetRow(0))
        return {};
    const int format = source->GetPixelFormat();
    if (format != PixelFormatRGBA32 && format != PixelFormatRGB64)
        return {};
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    const bool deep = format == PixelFormatRGB64;
    CDIBPtr target = factory->GetDIB(source->GetWidth(), source->GetHeader()->biHeight, deep ? 64 : 24, 0, nullptr,
                                     nullptr, false, 0);
    if (!target)
        return {};
    const LONG width = source->GetWidth();
    const bool done = ForEachRow(source->GetHeight(), false, progress, context, [&](LONG y) {
        const BYTE* in = source->GetRow(y);
        BYTE* out = target->GetRow(y);
        for (LONG x = 0; x < width; ++x) {
            if (deep) {
                const BYTE* p = in + 8 * static_cast<SIZE_T>(x);
                BYTE* q = out + 8 * static_cast<SIZE_T>(x);
                const unsigned long long clear = 65535u - Load16(p + 6);
                for (int c = 0; c < 3; ++c) {
                    const unsigned v = Load16(p + 2 * c);
                    Store16(q + 2 * c, static_cast<WORD>(v + ((65535u - v) * clear >> 16)));
                }
                // The factory leaves new memory as it was: an opaque alpha
                // keeps the result from reading as transparent.
                Store16(q + 6, 0xFFFF);
            } else {
                const BYTE* p = in + 4 * static_cast<SIZE_T>(x);
                BYTE* q = out + 3 * static_cast<SIZE_T>(x);
                const unsigned clear = 255u - p[3];
                for (int c = 0; c < 3; ++c)
                    q[c] = static_cast<BYTE>(p[c] + ((255u - p[c]) * clear >> 8));
            }
        }
    });
    return done ? target : CDIBPtr{};
}

bool IsGreyPalette(const BITMAPINFOHEADER* header)
{
    if (!header || header->biBitCount > 8)
        return false;
    int count = header->biClrUsed ? static_cast<int>(header->biClrUsed) : 1 << header->biBitCount;
    if (count > 256)
        count = 256;
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
    for (int i = 0; i < count; ++i)
        if (table[i].rgbBlue != table[i].rgbGreen || table[i].rgbBlue != table[i].rgbRed)
            return false;
    return true;
}
