#pragma once
// TGA files, uncompressed: colour-mapped 8-bit, grey, 24- and 32-bit.
#include "encoder/EncodeImg.h"

// The TGA option block: the head and one value kept for the block's size.
struct TgaOptionBlock {
    std::uint32_t size;     // 12
    std::uint32_t flags;
    std::uint32_t reserved;
};
static_assert(sizeof(TgaOptionBlock) == 12);

class EncodeTGA : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};
