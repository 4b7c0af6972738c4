#include "bmp/DecodeBMP.h"

#include "bmp/BmpBitFields.h"
#include "bmp/BmpRunLength.h"
#include "decoder/PackedDibOutput.h"
#include "platform/PackedDib.h"

#include <memory>
#include <cstring>

namespace {

constexpr std::size_t kFileHeader = 14;

// Where the channel masks of a bit-field bitmap lie: right after the
// 40-byte header, or in the larger headers' own mask fields.
constexpr std::size_t kMasksOffset = 40;

bool IsRunLength(const BITMAPINFOHEADER& h)
{
    return (h.biCompression == BI_RLE8 && h.biBitCount == 8) || (h.biCompression == BI_RLE4 && h.biBitCount == 4);
}

bool IsKnownLayout(const BITMAPINFOHEADER& h)
{
    if (h.biCompression == BI_RGB)
        return h.biBitCount <= 32;
    if (h.biCompression == BI_BITFIELDS)
        return (h.biBitCount == 16 || h.biBitCount == 32) &&
               (h.biSize == kMasksOffset || h.biSize >= kMasksOffset + 3 * sizeof(DWORD));
    // Run-length rows are always stored bottom-up.
    return IsRunLength(h) && h.biHeight > 0;
}

// The bit count of the page as delivered: run-length indices one a byte,
// bit fields as BGR.
int DeliveredBits(const BITMAPINFOHEADER& h)
{
    if (h.biCompression == BI_BITFIELDS)
        return 24;
    return IsRunLength(h) ? 8 : h.biBitCount;
}

// The packed bitmap after the file header, checked; false when damaged or
// of a kind not delivered.
bool CheckBitmap(const DataSource& source, PackedDibLayout* layout)
{
    if (!CheckPackedDib(source.Data() + kFileHeader, source.Size() - kFileHeader, layout))
        return false;
    return IsKnownLayout(layout->header) &&
           DecodedSizeAllowed(static_cast<std::uint64_t>(layout->header.biWidth), layout->rows,
                              DeliveredBits(layout->header));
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
    compression_ = layout.header.biCompression;
    return 0;
}

std::int32_t DecodeBMP::GetImageInfo(IDP_ImageInfo* info)
{
    info->formatCode = MakeFormatCode("BMP");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = bitCount_ <= 8 ? static_cast<std::uint32_t>(bitCount_) : 8;
    info->samplesPerPixel = bitCount_ <= 8 ? 1 : bitCount_ == 32 && compression_ == BI_RGB ? 4 : 3;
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
    if (const std::int32_t result = output.Allocate(width_, height_, DeliveredBits(layout.header), entries))
        return result;
    const std::uint8_t* bitmap = source_.Data() + kFileHeader;
    std::memcpy(output.Palette(), bitmap + layout.tableOffset, static_cast<std::size_t>(entries) * sizeof(RGBQUAD));
    const std::int32_t result = IsRunLength(layout.header) ? ReadRunLength(layout, output)
                                : compression_ == BI_BITFIELDS ? ReadBitFields(layout, output)
                                                               : ReadPlain(layout, output);
    if (result != 0)
        return result;
    if (!Progress(params, 1, 1))
        return -11;
    page->packedDib = output.Release();
    return 0;
}

const std::uint8_t* DecodeBMP::Bits(const PackedDibLayout& layout) const
{
    return source_.Data() + kFileHeader + layout.bitsOffset;
}

std::int32_t DecodeBMP::ReadPlain(const PackedDibLayout& layout, PackedDibOutput& output)
{
    const bool topDown = layout.header.biHeight < 0;
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::size_t stored = topDown ? y : height_ - 1 - y;
        std::memcpy(output.Row(y), Bits(layout) + stored * layout.stride, layout.stride);
    }
    return 0;
}

std::int32_t DecodeBMP::ReadBitFields(const PackedDibLayout& layout, PackedDibOutput& output)
{
    const std::uint8_t* masks = source_.Data() + kFileHeader + kMasksOffset;
    const auto mask = [masks](int n) {
        const std::uint8_t* m = masks + 4 * n;
        return m[0] | (std::uint32_t{m[1]} << 8) | (std::uint32_t{m[2]} << 16) | (std::uint32_t{m[3]} << 24);
    };
    BmpBitFields fields;
    if (!fields.Set(mask(0), mask(1), mask(2), bitCount_))
        return -7;
    const bool topDown = layout.header.biHeight < 0;
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::size_t stored = topDown ? y : height_ - 1 - y;
        fields.ConvertRow(Bits(layout) + stored * layout.stride, width_, output.Row(y));
    }
    return 0;
}

std::int32_t DecodeBMP::ReadRunLength(const PackedDibLayout& layout, PackedDibOutput& output)
{
    // Writers that leave the size of the bits at 0 let them run to the end
    // of the file.
    const std::size_t size = layout.bitsBytes != 0 ? layout.bitsBytes
                                                   : source_.Size() - kFileHeader - layout.bitsOffset;
    std::vector<std::uint8_t> indices;
    if (!ExpandBmpRunLength(Bits(layout), size, compression_ == BI_RLE4, width_, height_, indices))
        return -7;
    for (std::uint32_t y = 0; y < height_; ++y)
        std::memcpy(output.Row(height_ - 1 - y), indices.data() + static_cast<std::size_t>(y) * width_, width_);
    return 0;
}
