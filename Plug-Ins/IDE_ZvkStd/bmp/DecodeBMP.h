#pragma once
// Windows bitmaps: uncompressed 1, 4, 8, 16, 24 and 32 bits, bottom-up or
// top-down; run-length 4 and 8 bits (delivered as 8-bit indices); 16 and
// 32 bits with channel masks (delivered as 24-bit BGR). Delivered bottom-up
// with a 40-byte header.
#include "decoder/DecodeImg.h"
#include "decoder/PackedDibOutput.h"
#include "platform/PackedDib.h"

class DecodeBMP : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;

private:
    explicit DecodeBMP(const IDP_OpenInfo& info) : DecodeImg(info) {}
    std::int32_t ReadHeader();
    const std::uint8_t* Bits(const PackedDibLayout& layout) const;
    std::int32_t ReadPlain(const PackedDibLayout& layout, PackedDibOutput& output);
    std::int32_t ReadBitFields(const PackedDibLayout& layout, PackedDibOutput& output);
    std::int32_t ReadRunLength(const PackedDibLayout& layout, PackedDibOutput& output);

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    int bitCount_ = 0;
    DWORD compression_ = BI_RGB;
};
