#pragma once
// The one place the module's formats are listed: the decoder rows with the
// opener of each, tried in this order, and the encoder rows with their
// writer, option block and pixel formats.
#include "decoder/DecodeImg.h"
#include "encoder/EncodeImg.h"
#include "plugins/interface/DecoderInterface.h"
#include "plugins/interface/EncoderInterface.h"

#include <cstddef>
#include <span>

using DecoderOpener = DecodeImg* (*)(const IDP_OpenInfo& info);

struct EncoderFormat {
    std::uint32_t formatCode;
    EncodeImg& (*writer)();
    // 0 for a format without options.
    std::uint32_t optionBlockSize;
    void (*defaultOptions)(void* block);
    std::span<const std::uint32_t> pixelFormats;
    // Whether a file holds several pages (the writer is then an EncodeTIFF
    // or, for an animation, an EncodeGIF).
    bool multiPage = false;
};

PlugInInfo& DecoderInfo();
PlugInInfo& EncoderInfo();
std::span<const DecoderOpener> DecoderOpeners();
// The encoder format of a code, or null.
const EncoderFormat* FindEncoderFormat(std::uint32_t formatCode);
