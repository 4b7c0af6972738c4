#include "bmp/DecodeBMP.h"

#include "decoder/PackedDibOutput.h"
#include "platform/PackedDib.h"

#include <memory>
#include <cstring>

namespace {

constexpr std::size_t kFileHeader = 14;

// The packed bitmap after the file header, checked; false when damaged,
// compressed or of a kind not delivered.
bool CheckBitmap(const DataSource& source, PackedDibLayout* layout)
{
    if (!CheckPackedDib(source.Data() + kFileHeader, source.Size() - kFileHeader, layout))
        return false;
    return layout->header.biCompression == BI_RGB && layout->header.biBitCount <= 32 &&
           DecodedSizeAllowed(static_cast<std::uint64_t>(layout->header.biWidth), layout->rows,
                              layout->header.biBitCount);
}

}  // namespace

DecodeImg* DecodeBMP::Open(const IDP_OpenInfo& info)
{
    DataSource probe(info);
    std::uint8_t signature[2];
    if (probe.Read(0, signature, 2) != 2 || signature[0] != 'B' || signature[1] != 'M')
        return nullptr;
    std::unique_ptr<DecodeBMP> decoder(new DecodeBMP(info));
    return decoder->ReadHeader() == 0 ? decoder.release() : nullptr;
}

std::int32_t DecodeBMP::ReadHeader()
{
    // The header alone says little about where the rows end; the whole
    // file is small next to its decoded page.
    if (source_.Size() <= kFileHeader || !source_.Ensure(source_.Size()))
        return -5;
    PackedDibLayout layout;
    if (!CheckBitmap(source_, &layout))
        return -7;
    width_ = static_cast<std::uint32_t>(layout.header.biWidth);
    height_ = static_cast<std::uint32_t>(layout.rows);
    bitCount_ = layout.header.biBitCount;
    return 0;
}

std::int32_t DecodeBMP::GetImageInfo(IDP_ImageInfo* info)
{
    info->formatCode = MakeFormatCode("BMP");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = bitCount_ <= 8 ? static_cast<std::uint32_t>(bitCount_) : 8;
    info->samplesPerPixel = bitCount_ <= 8 ? 1 : bitCount_ == 32 ? 4 : 3;
    info->pageCount = 1;
    return 0;
}

std::int32_t DecodeBMP::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    return SinglePageInfo(page, info);
}

std::int32_t DecodeBMP::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page != 0)
        return -9;
    if (!source_.Ensure(source_.Size()))
        return -5;
    PackedDibLayout layout;
    if (!CheckBitmap(source_, &layout))
        return -7;
    const int entries = layout.header.biBitCount <= 8 ? static_cast<int>(layout.colorEntries) : 0;
    PackedDibOutput output;
    if (const std::int32_t result = output.Allocate(width_, height_, bitCount_, entries))
        return result;
    const std::uint8_t* bitmap = source_.Data() + kFileHeader;
    std::memcpy(output.Palette(), bitmap + layout.tableOffset, static_cast<std::size_t>(entries) * sizeof(RGBQUAD));
    const bool topDown = layout.header.biHeight < 0;
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::size_t stored = topDown ? y : height_ - 1 - y;
        std::memcpy(output.Row(y), bitmap + layout.bitsOffset + stored * layout.stride, layout.stride);
    }
    if (!Progress(params, 1, 1))
        return -11;
    page->packedDib = output.Release();
    return 0;
}
