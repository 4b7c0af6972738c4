#include "imaging/pixels/ConvertDIBFormat.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/DibMemory.h"
#include "imaging/pixels/DirectConverters.h"
#include "imaging/pixels/RawConversion.h"

namespace {

using Converter = CDIBPtr (*)(const CDIBPtr&, ImagingProgressCallback, void*);

struct DirectPair {
    int from;
    int to;
    Converter convert;
};

constexpr DirectPair kDirectPairs[] = {
    {PixelFormatRGB24, PixelFormatRGBA32, ConvertRGB24ToRGBA32},
    {PixelFormatRGBA32, PixelFormatGrey8, ConvertRGBA32ToLuminance8},
    {PixelFormatGrey8, PixelFormatRGBA32, ConvertGrey8ToRGBA32},
    {PixelFormatGrey16, PixelFormatRGBA32, ConvertGrey16ToRGBA32},
    {PixelFormatRGBA32, PixelFormatRGB24, ConvertRGBA32ToRGB24},
    {PixelFormatRGB64, PixelFormatRGBA32, ConvertRGB64ToRGBA32},
    {PixelFormatRGBA32, PixelFormatRGB64, ConvertRGBA32ToRGB64},
    {PixelFormatRGB64, PixelFormatGrey16, ConvertRGB64ToGrey16},
    {PixelFormatGrey16, PixelFormatRGB64, ConvertGrey16ToRGB64},
};

// From RGB24 to the three targets that have no raw conversion of their own.
Converter FromRGB24(int target)
{
    switch (target) {
    case PixelFormatRGB64: return ConvertRGB24ToRGB64;
    case PixelFormatGrey16: return ConvertRGB24ToGrey16;
    case PixelFormatRGBA32: return ConvertRGB24ToRGBA32;
    default: return nullptr;
    }
}

// Deep and 32-bit sources reach RGB24 by their direct converter.
Converter ToRGB24(int source)
{
    switch (source) {
    case PixelFormatRGB64: return ConvertRGB64ToRGB24;
    case PixelFormatGrey16: return ConvertGrey16ToRGB24;
    case PixelFormatRGBA32: return ConvertRGBA32ToRGB24;
    default: return nullptr;
    }
}

enum class Raw { Converted, Failed, NotTaken };

// The raw conversion of `source`, taken over as a new buffer.
Raw RawConvert(const CDIBPtr& source, int target, ImagingProgressCallback progress, void* context,
               const RGBQUAD* palette, int colorCount, CDIBPtr& result)
{
    const CDIBPtr contiguous = MakeContiguousDIB(source);
    auto factory = CDIBFactory::GetInstance();
    if (!contiguous || !factory)
        return Raw::Failed;
    BYTE* header = nullptr;
    BYTE* pixels = nullptr;
    if (!ConvertRawDIBFormat(contiguous->GetPixelFormat(), contiguous->GetHeader(), contiguous->GetPixels(), target,
                             &header, &pixels, progress, context, palette, colorCount))
        return Raw::Failed;
    if (pixels == contiguous->GetPixels()) {
        result = contiguous;  // nothing was converted, nothing allocated
        return Raw::Converted;
    }
    result = factory->CreateFromHeaderAndBits(header, pixels);
    return result ? Raw::Converted : Raw::NotTaken;
}

} // namespace

CDIBPtr ConvertDIBFormat(const CDIBPtr& source, int targetFormat, ImagingProgressCallback progress, void* context,
                         const RGBQUAD* palette, int colorCount)
{
    if (!source || !source->GetHeader())
        return {};
    const int format = source->GetPixelFormat();
    if (format == targetFormat && (source->GetBitCount() > 8 || !palette))
        return source;

    if (format != targetFormat) {
        for (const DirectPair& pair : kDirectPairs)
            if (pair.from == format && pair.to == targetFormat)
                return pair.convert(source, progress, context);

        if (const Converter fromRGB24 = FromRGB24(targetFormat)) {
            if (format == PixelFormatRGB24)
                return fromRGB24(source, progress, context);
            CDIBPtr rgb24;
            const Raw raw = RawConvert(source, PixelFormatRGB24, progress, context, nullptr, 0, rgb24);
            if (raw == Raw::Failed)
                return {};
            if (raw == Raw::Converted)
                return fromRGB24(rgb24, progress, context);
        }
    }

    CDIBPtr input = source;
    if (const Converter toRGB24 = ToRGB24(format)) {
        input = toRGB24(source, progress, context);
        if (!input || targetFormat == PixelFormatRGB24)
            return input;
    }
    CDIBPtr result;
    return RawConvert(input, targetFormat, progress, context, palette, colorCount, result) == Raw::Converted
               ? result
               : CDIBPtr{};
}
