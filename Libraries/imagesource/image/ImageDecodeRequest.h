#pragma once
// What a caller asks of a decode: output size and depth, dithering, gamma
// and the switches of vector pages, RAW pages and progress. The defaults are
// those of a fresh request.
#include "plugins/interface/PlugInCommon.h"

#include <cstdint>

struct ImageDecodeRequest {
    std::int32_t maxWidth = 0;          // 0: no limit on the axis
    std::int32_t maxHeight = 0;
    std::uint32_t bitsPerPixel = 24;
    std::int32_t ditherMode = 1;
    double gamma = 1.0;
    std::uint32_t topDown = 0;
    std::uint32_t keepPrecision = 0;
    std::uint32_t grey = 0;
    std::uint32_t allPages = 0;
    std::uint32_t renderMetafile = 1;
    std::uint32_t alpha = 0;
    std::int32_t pixelBudget = 0;
    std::uint32_t supersampleMetafile = 1;
    std::uint32_t decodeMode = 1;
    std::uint32_t exactSize = 1;
    PI_ProgressCallback progress = nullptr;
    void* progressContext = nullptr;
    std::uint32_t decoderScaled = 0;
    std::uint32_t skipDevelop = 0;
    std::uint32_t decoderFlag8 = 0;
    std::uint32_t developedSize = 0;
};
