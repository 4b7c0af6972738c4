#pragma once
// JPEG pages through libjpeg-turbo: DCT scaling to the wanted size, grey,
// RGB, CMYK and YCCK; APP markers kept as embedded data (EXIF, XMP, IPTC,
// ICC, comment); turned upright by the EXIF orientation when "ExifRotate"
// is on.
#include "decoder/DecodeImg.h"

#include <memory>

class DecodeJPEG : public DecodeImg {
public:
    // The decoder, or null when the data is not JPEG or its header is damaged.
    static DecodeImg* Open(const IDP_OpenInfo& info);

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t IsAutoRotated() override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;
    std::int32_t GetColorProfile(const std::string& path) override;
    bool IsPageGrey(std::uint32_t) const override { return components_ == 1; }

    // The DCT scale denominator (1, 2, 4 or 8) that keeps the image at least
    // as large as wanted.
    static int ScaleDenominator(std::uint32_t width, std::uint32_t height, std::uint32_t wantedWidth,
                                std::uint32_t wantedHeight);

private:
    explicit DecodeJPEG(const IDP_OpenInfo& info) : DecodeImg(info) {}
    std::int32_t ReadHeader();
    int Orientation() const;

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    int components_ = 0;
};
