#pragma once
// PNG pages through libpng: every bit depth and colour type, transparency
// (as 32-bit pixels), ICC, eXIf and the iTXt XMP packet. Also linked into
// the document preview plug-in with the decoder base.
#include "decoder/DecodeImg.h"
#include "png/PngSupport.h"

#include <vector>

class DecodePNG : public DecodeImg {
public:
    // Null when the 8-byte signature differs, the host refuses the bytes or
    // the image info cannot be read.
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;
    std::int32_t GetColorProfile(const std::string& path) override;
    bool IsPageGrey(std::uint32_t) const override { return grey_; }
    // Row by row, for images whose rows are 8-bit palette or grey or 24-bit
    // colour without transparency and not interlaced; -4 for the others.
    std::int32_t PageDecodeStart(const IDP_DecodeParams* params, IDP_DecodeStart* start) override;
    std::int32_t PageDecodeStep(IDP_DecodeStep* step) override;
    std::int32_t PageDecodeStop() override;
    ~DecodePNG() override;

private:
    explicit DecodePNG(const IDP_OpenInfo& info) : DecodeImg(info) {}
    std::int32_t ReadInfo();
    // The text and EXIF chunks placed after the image data.
    void ReadTrailingMetadata();
    // Keeps the blocks libpng read; a kind already kept stays as it is, so
    // the chunks before the image data win.
    void KeepMetadata(png_structp png, png_infop info);
    void Keep(EmbeddedKind kind, const std::uint8_t* bytes, std::size_t length);

    bool infoRead_ = false;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    int bitDepth_ = 0;
    int channels_ = 0;
    bool grey_ = false;

    // The step decode in progress.
    PngReadContext stepContext_{};
    png_structp stepPng_ = nullptr;
    png_infop stepInfo_ = nullptr;
    std::vector<std::uint8_t> stepRows_;
    std::size_t stepStride_ = 0;
    std::uint32_t stepRow_ = 0;
};
