#pragma once
// TIFF files, one or many pages, uncompressed, LZW or deflate; the layered
// format is the same file with each page's text in the layer text tag and
// the alpha of 32-bit pages marked as associated (premultiplied).
#include "encoder/EncodeImg.h"

#include <tiffio.h>

// The TIFF and layered option block: the head, the compression (TIFF's own
// codes: 1 none, 5 LZW, 8 deflate) and two values kept for the block's size.
struct TiffOptionBlock {
    std::uint32_t size;     // 20
    std::uint32_t flags;
    std::uint32_t compression;
    std::uint32_t reserved[2];
};
static_assert(sizeof(TiffOptionBlock) == 20);

class EncodeTIFF : public EncodeImg {
public:
    explicit EncodeTIFF(bool layered) : layered_(layered) {}
    static void DefaultOptions(TiffOptionBlock* block);

    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
    // Adds one page as the next directory of an open file.
    std::int32_t WritePage(TIFF* tiff, const EncodePage& page, const void* block,
                           const IEP_ProgressRecord* progress) const;

private:
    bool layered_;
};
