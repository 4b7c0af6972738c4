#pragma once
// GIF through giflib: each frame is a page, drawn over the frames before
// it as their disposal says; pages with a transparent colour come as
// 32-bit pixels.
#include "decoder/DecodeImg.h"
#include "platform/BitmapRecords.h"

class DecodeGIF : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;

private:
    struct Frame {
        std::uint32_t left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> pixels;     // one index a pixel
        std::vector<RGBQUAD> colours;
        int transparent = -1;
        int disposal = 0;
    };

    explicit DecodeGIF(const IDP_OpenInfo& info) : DecodeImg(info) {}
    std::int32_t ReadFrames();

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<RGBQUAD> globalColours_;
    std::vector<Frame> frames_;
    bool transparent_ = false;
};
