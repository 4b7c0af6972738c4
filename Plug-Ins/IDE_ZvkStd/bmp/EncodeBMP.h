#pragma once
// Windows bitmap files, uncompressed, in the page's own bit count.
#include "encoder/EncodeImg.h"

class EncodeBMP : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};
