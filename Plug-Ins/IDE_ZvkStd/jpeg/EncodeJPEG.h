#pragma once
// JPEG files through libjpeg-turbo from 24-bit colour or 8-bit grey pages,
// at the option block's quality.
#include "encoder/EncodeImg.h"

class EncodeJPEG : public EncodeImg {
public:
    static constexpr std::uint32_t kDefaultQuality = 85;
    static void DefaultOptions(IEP_JpegOptionBlock* block);

    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;

private:
    static std::int32_t Compress(const EncodePage& page, int quality, const IEP_ProgressRecord* progress,
                                 std::vector<std::uint8_t>& out);
};
