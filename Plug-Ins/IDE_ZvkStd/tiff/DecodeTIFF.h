#pragma once
// TIFF pages through libtiff: strips and tiles, 1 to 16 bits, palette,
// every page of a multi-page file, associated and unassociated alpha (as
// 32-bit pixels with straight alpha), ICC, XMP and IPTC per page, and the
// first page's EXIF block (descriptive entries and sub-directories). A file
// whose first page carries the layer text tag is the layered format, and
// each page's text is kept as its description.
#include "decoder/DecodeImg.h"
#include "tiff/TiffSupport.h"

class DecodeTIFF : public DecodeImg {
public:
    static DecodeImg* Open(const IDP_OpenInfo& info);
    ~DecodeTIFF() override;

    std::int32_t GetImageInfo(IDP_ImageInfo* info) override;
    std::int32_t GetPageInfo(std::uint32_t page, IDP_PageInfo* info) override;
    std::int32_t PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page) override;
    std::int32_t GetColorProfile(const std::string& path) override;
    const EmbeddedData& Embedded(std::uint32_t page) const override;
    bool IsPageGrey(std::uint32_t page) const override { return page < greyPages_.size() && greyPages_[page]; }

private:
    explicit DecodeTIFF(const IDP_OpenInfo& info) : DecodeImg(info) {}
    std::int32_t ReadPages();
    // The first page's EXIF block, when it has one; false when libtiff
    // cannot select that page.
    bool AddExifBlock();
    // Makes `page` the current directory: 0, -9, or -7 when unreadable.
    std::int32_t Select(std::uint32_t page);
    std::int32_t Failure() const { return stream_.dataMissing ? -5 : -7; }

    TiffStream stream_;
    TIFF* tiff_ = nullptr;
    std::uint32_t pageCount_ = 0;
    bool layered_ = false;
    std::vector<EmbeddedData> pages_;
    std::vector<bool> greyPages_;
};
