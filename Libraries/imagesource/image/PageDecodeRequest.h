#pragma once
// What the page decoder works on for one page: the decode request as it
// applies to that page (fitted output size, depth, dithering, gamma) and
// the image's develop settings. A fresh record has bits 24, dither 1, gamma
// 1.0, the supersample flag and decode mode 1.
#include "plugins/interface/PlugInCommon.h"

#include <cstdint>
#include <string>

enum PageRequestFlag : std::uint32_t {
    // Carried but not applied: the image buffers store every picture bottom
    // row first and read it so, whatever a header's sign says.
    kRequestTopDown = 0x01,
    kRequestGrey = 0x02,
    kRequestRenderMetafile = 0x04,
    kRequestKeepPrecision = 0x08,
    kRequestSupersample = 0x10,
    kRequestAlpha = 0x20,
};

struct PageDecodeRequest {
    std::uint32_t page = 0;
    std::int32_t outputWidth = 0;
    std::int32_t outputHeight = 0;
    std::int32_t decoderWidth = 0;   // 0 unless develop settings ask for another size
    std::int32_t decoderHeight = 0;
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    std::uint32_t bitsPerPixel = 24;
    std::int32_t ditherMode = 1;
    double gamma = 1.0;
    std::uint32_t flags = kRequestSupersample;
    std::uint32_t decodeMode = 1;
    std::uint32_t exactSize = 0;
    PI_ProgressCallback progress = nullptr;
    void* progressContext = nullptr;
    std::uint32_t decoderScaled = 0;
    std::wstring developSettings;
    std::uint32_t skipDevelop = 0;
    std::uint32_t rawDecoder = 0;
    std::uint32_t decoderFlag8 = 0;
    std::uint32_t developedSize = 0;
};
