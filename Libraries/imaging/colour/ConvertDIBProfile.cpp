#include "imaging/colour/ConvertDIBProfile.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/colour/ColorProfilePath.h"
#include "imaging/colour/LibraryColorProfile.h"
#include "imaging/colour/SystemColorTransform.h"
#include "imaging/helpers/ParallelRows.h"

#include <lcms2.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

bool IsAcceptableInput(const CDIBPtr& source, const std::wstring& sourceProfile,
                       const std::wstring& destinationProfile)
{
    return source && source->GetWidth() >= 1 && source->GetHeight() >= 1 && !sourceProfile.empty() &&
           !destinationProfile.empty() && ColorProfileFileExists(sourceProfile) &&
           ColorProfileFileExists(destinationProfile);
}

// The Little CMS format for a pixel format, 0 when the library engine does
// not take it.
cmsUInt32Number LibraryFormatOf(int pixelFormat)
{
    switch (pixelFormat) {
    case PixelFormatRGB24:
        return TYPE_BGR_8;
    case PixelFormatRGB64:
        return TYPE_RGBA_16;
    case PixelFormatPalette8:
    case PixelFormatRGBA32:
        return TYPE_BGRA_8;
    default:
        return 0;
    }
}

// A buffer of the source's geometry for a conversion that writes every
// pixel: a palette image needs its indices, so it is copied; row formats
// get fresh memory with the row padding cleared (the transform copies
// alpha itself), which spares a whole copy of the image.
CDIBPtr MakeOutput(const CDIBPtr& source)
{
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return {};
    if (source->GetPixelFormat() == PixelFormatPalette8)
        return factory->CopyDIB(source);
    CDIBPtr output = factory->GetDIB(source->GetWidth(), source->GetHeight(), source->GetBitCount(),
                                     source->GetColorCount(), source->GetColorTable(), nullptr, false, 0);
    if (!output)
        return {};
    output->AddFlags(source->GetFlags());
    const SIZE_T used = static_cast<SIZE_T>(source->GetWidth()) * source->GetBytesPerPixel();
    const SIZE_T stride = output->GetStride();
    if (stride > used) {
        for (LONG i = 0; i < output->GetHeight(); ++i)
            std::memset(output->GetRow(i) + used, 0, stride - used);
    }
    return output;
}

void TransformRows(cmsHTRANSFORM transform, const CDIBPtr& source, const CDIBPtr& output)
{
    const LONG width = source->GetWidth();
    const CDIB* in = source.Get();
    CDIB* out = output.Get();
    ParallelRows(source->GetHeight(), [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i)
            cmsDoTransform(transform, in->GetRow(i), out->GetRow(i), static_cast<cmsUInt32Number>(width));
    });
}

// RGB64 through the system engine's 16-bit triplets: colour channels
// translated, alpha carried across untouched.
bool TranslateRGB64(HTRANSFORM transform, const CDIB& source, CDIB& output)
{
    const LONG width = source.GetWidth(), height = source.GetHeight();
    const SIZE_T tripletStride = (static_cast<SIZE_T>(width) * 6 + 3) & ~SIZE_T(3);
    std::vector<BYTE> first, second;
    try {
        first.resize(tripletStride * height);
        second.resize(tripletStride * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (LONG i = 0; i < height; ++i) {
        const WORD* in = reinterpret_cast<const WORD*>(source.GetRow(i));
        WORD* triplets = reinterpret_cast<WORD*>(first.data() + tripletStride * i);
        for (LONG x = 0; x < width; ++x) {
            triplets[3 * x] = in[4 * x + 2];
            triplets[3 * x + 1] = in[4 * x + 1];
            triplets[3 * x + 2] = in[4 * x];
        }
    }
    if (!TranslateBitmapBits(transform, first.data(), BM_16b_RGB, width, height, static_cast<DWORD>(tripletStride),
                             second.data(), BM_16b_RGB, static_cast<DWORD>(tripletStride)))
        return false;
    for (LONG i = 0; i < height; ++i) {
        const WORD* triplets = reinterpret_cast<const WORD*>(second.data() + tripletStride * i);
        const WORD* in = reinterpret_cast<const WORD*>(source.GetRow(i));
        WORD* out = reinterpret_cast<WORD*>(output.GetRow(i));
        for (LONG x = 0; x < width; ++x) {
            out[4 * x] = triplets[3 * x + 2];
            out[4 * x + 1] = triplets[3 * x + 1];
            out[4 * x + 2] = triplets[3 * x];
            out[4 * x + 3] = in[4 * x + 3];
        }
    }
    return true;
}

bool Translate(HTRANSFORM transform, const CDIBPtr& source, const CDIBPtr& output)
{
    switch (source->GetPixelFormat()) {
    case PixelFormatPalette8: {
        const int count = output->GetColorCount();
        if (count == 0 || !source->GetColorTable() || !output->GetColorTable())
            return false;
        return TranslateBitmapBits(transform, source->GetColorTable(), BM_xRGBQUADS, count, 1, 0,
                                   output->GetColorTable(), BM_xRGBQUADS, 0) != FALSE;
    }
    case PixelFormatRGB24: {
        // One call over the whole block, as the system engine needs it.
        const DWORD stride = static_cast<DWORD>(source->GetStride());
        return TranslateBitmapBits(transform, source->GetPixels(), BM_RGBTRIPLETS, source->GetWidth(),
                                   source->GetHeight(), stride, output->GetPixels(), BM_RGBTRIPLETS,
                                   static_cast<DWORD>(output->GetStride())) != FALSE;
    }
    case PixelFormatRGB64:
        return TranslateRGB64(transform, *source, *output);
    default:
        return false;
    }
}

}  // namespace

DWORD ConvertDIBProfileLCMS(const CDIBPtr& source, const std::wstring& sourceProfile,
                            const std::wstring& destinationProfile, DWORD intent, CDIBPtr& output)
{
    if (!IsAcceptableInput(source, sourceProfile, destinationProfile))
        return ProfileConversionFailed;
    const cmsUInt32Number format = LibraryFormatOf(source->GetPixelFormat());
    if (format == 0)
        return ProfileFormatNotSupported;
    if (!source->GetPixels() && !source->IsTiled()) {
        output.Release();
        return ProfileConversionFailed;
    }
    LibraryProfileHolder from(OpenLibraryColorProfile(sourceProfile));
    LibraryProfileHolder to(OpenLibraryColorProfile(destinationProfile));
    // Built before the output is made: a transform that cannot be built
    // leaves no unconverted copy that a caller could take for the result.
    const bool alpha = T_EXTRA(format) != 0 && source->GetPixelFormat() != PixelFormatPalette8;
    cmsHTRANSFORM transform = nullptr;
    if (from.Get() && to.Get())
        transform = cmsCreateTransform(from.Get(), format, to.Get(), format, intent, alpha ? cmsFLAGS_COPY_ALPHA : 0);
    if (!transform) {
        output.Release();
        return ProfileConversionFailed;
    }
    output = MakeOutput(source);
    if (!output) {
        cmsDeleteTransform(transform);
        return ProfileNoOutputBuffer;
    }
    if (source->GetPixelFormat() == PixelFormatPalette8)
        cmsDoTransform(transform, source->GetColorTable(), output->GetColorTable(),
                       static_cast<cmsUInt32Number>(output->GetColorCount()));
    else
        TransformRows(transform, source, output);
    cmsDeleteTransform(transform);
    return ProfileConverted;
}

DWORD ConvertDIBProfileICM(const CDIBPtr& source, const std::wstring& sourceProfile,
                           const std::wstring& destinationProfile, DWORD intent, CDIBPtr& output)
{
    if (!IsAcceptableInput(source, sourceProfile, destinationProfile))
        return ProfileConversionFailed;
    const int pixelFormat = source->GetPixelFormat();
    if (pixelFormat != PixelFormatRGB24 && pixelFormat != PixelFormatRGB64 && pixelFormat != PixelFormatPalette8) {
        output.Release();
        return ProfileFormatNotSupported;
    }
    // The system engine translates whole blocks.
    if (source->IsTiled() || !source->GetPixels()) {
        output.Release();
        return ProfileConversionFailed;
    }
    HPROFILE profiles[2] = {OpenSystemColorProfile(sourceProfile.c_str()),
                            OpenSystemColorProfile(destinationProfile.c_str())};
    HTRANSFORM transform = nullptr;
    if (profiles[0] && profiles[1])
        transform = CreateMultiProfileTransform(profiles, 2, &intent, 1, BEST_MODE, 0);
    CloseColorProfile(profiles[0]);
    CloseColorProfile(profiles[1]);
    if (!transform) {
        output.Release();
        return ProfileConversionFailed;
    }
    output = MakeOutput(source);
    DWORD result = ProfileConverted;
    if (!output || output->IsTiled())
        result = ProfileNoOutputBuffer;
    else if (!Translate(transform, source, output))
        result = ProfileConversionFailed;
    DeleteColorTransform(transform);
    if (result != ProfileConverted)
        output.Release();
    return result;
}

DWORD ConvertDIBProfile(const CDIBPtr& source, const std::wstring& sourceProfile,
                        const std::wstring& destinationProfile, DWORD intent, CDIBPtr& output, LONG engine,
                        bool /*throughBitmap*/)
{
    if (engine == kColorEngineNone)
        return ProfileConverted;
    if (engine == kColorEngineSystem)
        return ConvertDIBProfileICM(source, sourceProfile, destinationProfile, intent, output);
    return ConvertDIBProfileLCMS(source, sourceProfile, destinationProfile, intent, output);
}
