#pragma once
// PNG files from palette (1, 4, 8 bits), grey, 24-bit and 32-bit pages; the
// alpha of 32-bit pages is written as the image's alpha channel.
#include "encoder/EncodeImg.h"

// The PNG option block: the head and one value kept for the block's size.
struct PngOptionBlock {
    std::uint32_t size;     // 12
    std::uint32_t flags;
    std::uint32_t reserved;
};
static_assert(sizeof(PngOptionBlock) == 12);

class EncodePNG : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};
