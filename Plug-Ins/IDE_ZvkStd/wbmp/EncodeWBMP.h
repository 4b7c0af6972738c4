#pragma once
// Wireless bitmaps from 1-bit pages; a bit is white when its colour is light.
#include "encoder/EncodeImg.h"

class EncodeWBMP : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};
