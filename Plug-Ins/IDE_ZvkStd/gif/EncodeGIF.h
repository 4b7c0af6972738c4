#pragma once
// GIF files from palette and grey pages of 1, 4 and 8 bits.
#include "encoder/EncodeImg.h"

class EncodeGIF : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};
