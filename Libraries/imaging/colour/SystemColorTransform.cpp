#include "imaging/colour/SystemColorTransform.h"

#include "imaging/colour/SystemColorProfileRecord.h"

#include <lcms2.h>

#include <vector>

struct SystemColorTransform {
    // One Little CMS transform per bitmap format, made with the transform.
    cmsHTRANSFORM byFormat[3] = {};
};

namespace {

constexpr cmsUInt32Number kLibraryFormats[3] = {TYPE_BGR_8, TYPE_BGRA_8, TYPE_BGR_16};
constexpr DWORD kBytesPerPixel[3] = {3, 4, 6};

bool IsFormat(BMFORMAT format) { return format >= BM_RGBTRIPLETS && format <= BM_16b_RGB; }

DWORD PaddedStride(DWORD width, BMFORMAT format)
{
    return static_cast<DWORD>((static_cast<unsigned long long>(width) * kBytesPerPixel[format] + 3) & ~3ull);
}

}  // namespace

HTRANSFORM CreateMultiProfileTransform(const HPROFILE* profiles, DWORD count, const DWORD* intents,
                                       DWORD intentCount, DWORD flags, DWORD /*cmm*/)
{
    if (!profiles || count < 2 || count > 255 || !intents || (intentCount != 1 && intentCount != count))
        return nullptr;
    std::vector<cmsHPROFILE> chain(count);
    std::vector<cmsUInt32Number> chainIntents(count);
    std::vector<cmsBool> blackPoint(count, FALSE);
    std::vector<cmsFloat64Number> adaptation(count, 1.0);
    for (DWORD i = 0; i < count; ++i) {
        if (!profiles[i] || !profiles[i]->engine)
            return nullptr;
        chain[i] = profiles[i]->engine;
        chainIntents[i] = intentCount == 1 ? intents[0] : intents[i];
    }
    const cmsUInt32Number libraryFlags = flags == BEST_MODE ? cmsFLAGS_HIGHRESPRECALC : 0;
    auto* transform = new SystemColorTransform;
    for (int f = 0; f < 3; ++f) {
        transform->byFormat[f] =
            cmsCreateExtendedTransform(nullptr, count, chain.data(), blackPoint.data(), chainIntents.data(),
                                       adaptation.data(), nullptr, 0, kLibraryFormats[f], kLibraryFormats[f],
                                       libraryFlags);
    }
    if (!transform->byFormat[BM_RGBTRIPLETS]) {
        DeleteColorTransform(transform);
        return nullptr;
    }
    return transform;
}

BOOL DeleteColorTransform(HTRANSFORM transform)
{
    if (!transform)
        return FALSE;
    for (cmsHTRANSFORM t : transform->byFormat) {
        if (t)
            cmsDeleteTransform(t);
    }
    delete transform;
    return TRUE;
}

BOOL TranslateBitmapBits(HTRANSFORM transform, const void* input, BMFORMAT inputFormat, DWORD width, DWORD height,
                         DWORD inputStride, void* output, BMFORMAT outputFormat, DWORD outputStride)
{
    if (!transform || !input || !output || width == 0 || height == 0 || !IsFormat(inputFormat) ||
        inputFormat != outputFormat || !transform->byFormat[inputFormat])
        return FALSE;
    if (inputStride == 0)
        inputStride = PaddedStride(width, inputFormat);
    if (outputStride == 0)
        outputStride = PaddedStride(width, outputFormat);
    cmsDoTransformLineStride(transform->byFormat[inputFormat], input, output, width, height, inputStride,
                             outputStride, 0, 0);
    return TRUE;
}
