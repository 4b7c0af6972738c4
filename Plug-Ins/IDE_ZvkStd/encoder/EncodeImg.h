#pragma once
// The encoder side: each format's writer turns one page into the bytes of a
// file; the module's entries put them into the file or the caller's buffer.
#include "plugins/interface/EncoderInterface.h"
#include "platform/BitmapRecords.h"

#include <cstdint>
#include <vector>

// A page to write, checked: the header's size, its pixel format and rows.
struct EncodePage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t pixelFormat = 0;
    int bitCount = 0;
    const RGBQUAD* palette = nullptr;
    int paletteEntries = 0;
    const std::uint8_t* pixels = nullptr;
    std::size_t stride = 0;
    const char* pageProperties = nullptr;
    const MD_MetadataList* metadata = nullptr;   // null when the page carries none

    // Row y counted from the top (the rows are bottom-up).
    const std::uint8_t* Row(std::uint32_t y) const { return pixels + (height - 1 - y) * stride; }
};

// 0 and the page, or -3 when the record does not describe a bitmap of the
// pixel format it names.
std::int32_t ReadEncodePage(const IEP_PageInfoW& info, EncodePage* page);

// An 8-bit page whose every index is its own grey level: written as grey.
bool IsGreyRamp(const EncodePage& page);

// The progress callback's answer (no callback goes on).
bool EncodeProgress(const IEP_ProgressRecord* progress, std::uint32_t done, std::uint32_t total);

class EncodeImg {
public:
    virtual ~EncodeImg() = default;
    // Appends the file's bytes: 0, or a failure (-11 when cancelled).
    virtual std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                                std::vector<std::uint8_t>& out) = 0;
};
