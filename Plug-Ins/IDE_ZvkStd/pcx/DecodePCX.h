#pragma once
// PCX: 8-bit with its 256-colour palette, 24-bit in three planes,
// monochrome and 16 colours in four 1-bit planes; run-length encoded.
#include "decoder/DecodeImg.h"

class DecodePCX : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;

private:
    explicit DecodePCX(const IDP_OpenInfo& info) : DecodeImg(info) {}
    bool ReadHeader();

    std::uint32_t width_ = 0, height_ = 0, lineBytes_ = 0;
    int bits_ = 0, planes_ = 0;
    std::uint8_t header_[128] = {};
};
