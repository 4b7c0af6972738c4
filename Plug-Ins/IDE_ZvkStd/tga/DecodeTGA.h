#pragma once
// Truevision TGA: colour-mapped, true-colour (15, 16, 24, 32 bits) and grey
// images, raw or run-length encoded, from either corner.
#include "decoder/DecodeImg.h"

class DecodeTGA : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;
    bool IsPageGrey(std::uint32_t) const override;

private:
    explicit DecodeTGA(const IDP_OpenInfo& info) : DecodeImg(info) {}
    bool ReadHeader();

    std::uint32_t width_ = 0, height_ = 0;
    int type_ = 0, depth_ = 0, descriptor_ = 0;
    std::uint32_t mapFirst_ = 0, mapLength_ = 0;
    int mapDepth_ = 0;
    std::size_t mapOffset_ = 0, dataOffset_ = 0;
};
