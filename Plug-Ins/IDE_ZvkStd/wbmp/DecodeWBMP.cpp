#include "wbmp/DecodeWBMP.h"

#include "decoder/PackedDibOutput.h"
#include "decoder/WholeFile.h"

#include <memory>
#include <cstring>

namespace {

// A multi-byte integer: 7 bits a byte, the high bit says more follow.
bool ReadNumber(DataSource& source, std::size_t& at, std::uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t byte = 0;
        if (source.Read(at++, &byte, 1) != 1)
            return false;
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

}  // namespace

DecodeImg* DecodeWBMP::Open(const IDP_OpenInfo& info)
{
    std::unique_ptr<DecodeWBMP> decoder(new DecodeWBMP(info));
    return decoder->ReadHeader() ? decoder.release() : nullptr;
}

bool DecodeWBMP::ReadHeader()
{
    std::uint8_t head[2];
    if (source_.Read(0, head, 2) != 2 || head[0] != 0 || head[1] != 0)
        return false;
    std::size_t at = 2;
    if (!ReadNumber(source_, at, width_) || !ReadNumber(source_, at, height_) || width_ == 0 || height_ == 0)
        return false;
    dataOffset_ = at;
    // No signature: the file must be exactly the header and its rows.
    return dataOffset_ + std::uint64_t((width_ + 7) / 8) * height_ == source_.Size();
}

std::int32_t DecodeWBMP::GetImageInfo(IDP_ImageInfo* info)
{
    info->formatCode = MakeFormatCode("WBMP");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = 1;
    info->samplesPerPixel = 1;
    info->pageCount = 1;
    return 0;
}

std::int32_t DecodeWBMP::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    return SinglePageInfo(page, info);
}

std::int32_t DecodeWBMP::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page != 0)
        return -9;
    const std::uint8_t* file = WholeFile(source_);
    if (!file)
        return -5;
    PackedDibOutput output;
    if (const std::int32_t result = output.Allocate(width_, height_, 1, 2))
        return result;
    output.Palette()[1] = RGBQUAD{255, 255, 255, 0};
    const std::size_t rowBytes = (width_ + 7) / 8;
    for (std::uint32_t y = 0; y < height_; ++y)
        std::memcpy(output.Row(y), file + dataOffset_ + y * rowBytes, rowBytes);
    if (!Progress(params, 1, 1))
        return -11;
    page->packedDib = output.Release();
    return 0;
}
