#pragma once
// GIF through giflib: each frame is a page, drawn over the frames before
// it as their disposal says; pages with a transparent colour come as
// 32-bit pixels. The file's XMP packet and first comment are its first
// page's metadata.
#include "decoder/DecodeImg.h"
#include "platform/BitmapRecords.h"

class DecodeGIF : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;
    // Every GIF of several frames is shown as their sequence.
    bool IsAnimated() const override { return frames_.size() > 1; }

private:
    struct Frame {
        std::uint32_t left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> pixels;     // one index a pixel
        std::vector<RGBQUAD> colours;
        int transparent = -1;
        int disposal = 0;
    };

    // The extensions whose text the file's metadata list carries.
    enum class ExtensionText { kNone, kXmp, kComment };
    static constexpr char kXmpApplication[] = "XMP DataXMP";
    // The XMP trailer as sub-blocks give it back: 0x01, then 0xFF down to 0x00.
    static constexpr std::size_t kXmpTrailerSize = 257;
    static constexpr std::size_t kMaxExtensionText = 64u << 20;

    explicit DecodeGIF(const IDP_OpenInfo& info) : DecodeImg(info) {}
    std::int32_t ReadFrames();
    static ExtensionText ExtensionTextOf(int code, const std::uint8_t* block);
    static void AppendSubBlock(ExtensionText text, const std::uint8_t* block, std::vector<std::uint8_t>& bytes);
    void KeepExtensionText(ExtensionText text, std::vector<std::uint8_t> bytes);

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<RGBQUAD> globalColours_;
    std::vector<Frame> frames_;
    bool transparent_ = false;
};
