#pragma once
// Transforms of the system engine (engine code 1): a chain of profiles with
// their intents, translating whole bitmaps in the system's bitmap formats.
// Built on Little CMS; the profiles may be closed once the transform exists.
#include "imaging/colour/SystemColorProfile.h"

// Pixel layouts of TranslateBitmapBits, in memory order.
enum BMFORMAT {
    BM_RGBTRIPLETS,  // bytes blue, green, red (rows of an RGB24 bitmap)
    BM_xRGBQUADS,    // bytes blue, green, red, spare (RGBQUAD); the spare byte is left as it is
    BM_16b_RGB,      // 16-bit words blue, green, red
};

// Quality modes of CreateMultiProfileTransform.
constexpr DWORD PROOF_MODE = 1;
constexpr DWORD NORMAL_MODE = 2;
constexpr DWORD BEST_MODE = 3;

struct SystemColorTransform;
using HTRANSFORM = SystemColorTransform*;

// A transform through `count` profiles. One intent applies to every step;
// otherwise `intents` holds one per profile. Null when a profile is missing
// or the chain cannot be linked.
HTRANSFORM CreateMultiProfileTransform(const HPROFILE* profiles, DWORD count, const DWORD* intents,
                                       DWORD intentCount, DWORD flags, DWORD cmm);
BOOL DeleteColorTransform(HTRANSFORM transform);

// Translates `height` rows of `width` pixels. A stride of 0 means rows padded
// to 4 bytes. Input and output format must be the same. False without a
// transform, pointers or pixels, and for a format pair it cannot do.
BOOL TranslateBitmapBits(HTRANSFORM transform, const void* input, BMFORMAT inputFormat, DWORD width, DWORD height,
                         DWORD inputStride, void* output, BMFORMAT outputFormat, DWORD outputStride);
