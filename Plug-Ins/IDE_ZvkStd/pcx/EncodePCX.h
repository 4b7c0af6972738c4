#pragma once
// PCX files, run-length encoded: 8-bit with a 256-colour palette, 24-bit in
// three planes, and monochrome.
#include "encoder/EncodeImg.h"

class EncodePCX : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};
