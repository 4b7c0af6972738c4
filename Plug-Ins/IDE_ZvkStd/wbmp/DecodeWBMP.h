#pragma once
// Wireless bitmaps (type 0): one bit a pixel, 1 white.
#include "decoder/DecodeImg.h"

class DecodeWBMP : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;

private:
    explicit DecodeWBMP(const IDP_OpenInfo& info) : DecodeImg(info) {}
    bool ReadHeader();

    std::uint32_t width_ = 0, height_ = 0;
    std::size_t dataOffset_ = 0;
};
