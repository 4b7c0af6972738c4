#include "tga/DecodeTGA.h"

#include "decoder/PackedDibOutput.h"
#include "decoder/WholeFile.h"

#include <memory>
#include <algorithm>

namespace {

bool ColourMapped(int type) { return type == 1 || type == 9; }
bool Grey(int type) { return type == 3 || type == 11; }
bool RunLength(int type) { return type >= 9; }

// One stored pixel of `bytes` bytes as blue, green, red, alpha.
RGBQUAD Colour(const std::uint8_t* p, int bytes)
{
    if (bytes == 2) {
        const unsigned v = p[0] | (p[1] << 8);
        auto five = [](unsigned x) { return static_cast<BYTE>((x & 31) * 255 / 31); };
        return RGBQUAD{five(v), five(v >> 5), five(v >> 10), 255};
    }
    return RGBQUAD{p[0], p[1], p[2], static_cast<BYTE>(bytes == 4 ? p[3] : 255)};
}

}  // namespace

DecodeImg* DecodeTGA::Open(const IDP_OpenInfo& info)
{
    std::unique_ptr<DecodeTGA> decoder(new DecodeTGA(info));
    return decoder->ReadHeader() ? decoder.release() : nullptr;
}

bool DecodeTGA::ReadHeader()
{
    std::uint8_t h[18];
    if (source_.Read(0, h, sizeof(h)) != sizeof(h))
        return false;
    type_ = h[2];
    mapFirst_ = Little16(h + 3);
    mapLength_ = Little16(h + 5);
    mapDepth_ = h[7];
    width_ = Little16(h + 12);
    height_ = Little16(h + 14);
    depth_ = h[16];
    descriptor_ = h[17];
    // TGA has no signature; every field must make sense.
    if (h[1] > 1 || (type_ != 1 && type_ != 2 && type_ != 3 && type_ != 9 && type_ != 10 && type_ != 11))
        return false;
    if (width_ == 0 || height_ == 0 || (descriptor_ & 0xC0) != 0)
        return false;
    if (ColourMapped(type_) && (h[1] != 1 || depth_ != 8 || mapLength_ == 0 || mapFirst_ + mapLength_ > 256))
        return false;
    if (h[1] == 1 && mapDepth_ != 15 && mapDepth_ != 16 && mapDepth_ != 24 && mapDepth_ != 32)
        return false;
    if (Grey(type_) && depth_ != 8)
        return false;
    if (!ColourMapped(type_) && !Grey(type_) && depth_ != 15 && depth_ != 16 && depth_ != 24 && depth_ != 32)
        return false;
    mapOffset_ = 18 + h[0];
    dataOffset_ = mapOffset_ + (h[1] == 1 ? mapLength_ * static_cast<std::size_t>((mapDepth_ + 7) / 8) : 0);
    const std::uint64_t raw = std::uint64_t(width_) * height_ * ((depth_ + 7) / 8);
    return dataOffset_ < source_.Size() && (RunLength(type_) || dataOffset_ + raw <= source_.Size());
}

std::int32_t DecodeTGA::GetImageInfo(IDP_ImageInfo* info)
{
    info->formatCode = MakeFormatCode("TGA");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = 8;
    info->samplesPerPixel = ColourMapped(type_) || Grey(type_) ? 1 : depth_ == 32 ? 4 : 3;
    info->pageCount = 1;
    return 0;
}

std::int32_t DecodeTGA::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    return SinglePageInfo(page, info);
}

bool DecodeTGA::IsPageGrey(std::uint32_t) const
{
    return Grey(type_);
}

std::int32_t DecodeTGA::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page != 0)
        return -9;
    const std::uint8_t* file = WholeFile(source_);
    if (!file)
        return -5;
    const std::size_t size = source_.Size();
    const bool indexed = ColourMapped(type_) || Grey(type_);
    const int bitCount = indexed ? 8 : depth_ == 32 ? 32 : 24;
    PackedDibOutput output;
    if (const std::int32_t result = output.Allocate(width_, height_, bitCount, indexed ? 256 : 0))
        return result;
    if (Grey(type_)) {
        output.SetGreyPalette();
    } else if (ColourMapped(type_)) {
        const int entryBytes = (mapDepth_ + 7) / 8;
        for (std::uint32_t i = 0; i < mapLength_; ++i)
            output.Palette()[mapFirst_ + i] = Colour(file + mapOffset_ + i * entryBytes, entryBytes);
        for (int i = 0; i < 256; ++i)
            output.Palette()[i].rgbReserved = 0;
    }
    const int pixelBytes = (depth_ + 7) / 8;
    const bool alphaBits = (descriptor_ & 15) != 0;
    const bool topDown = (descriptor_ & 0x20) != 0, rightToLeft = (descriptor_ & 0x10) != 0;
    std::size_t at = dataOffset_;
    std::uint32_t run = 0;       // pixels left in the current packet
    bool repeat = false;
    for (std::uint32_t row = 0; row < height_; ++row) {
        BYTE* out = output.Row(topDown ? row : height_ - 1 - row);
        for (std::uint32_t column = 0; column < width_; ++column) {
            if (RunLength(type_) && run == 0) {
                if (at >= size)
                    return -5;
                repeat = (file[at] & 0x80) != 0;
                run = (file[at] & 0x7F) + 1u;
                ++at;
                if (repeat && at + pixelBytes > size)
                    return -5;
            }
            if (at + pixelBytes > size)
                return -5;
            const std::uint8_t* pixel = file + at;
            if (!RunLength(type_) || !repeat || run == 1)
                at += pixelBytes;
            if (RunLength(type_))
                --run;
            const std::uint32_t x = rightToLeft ? width_ - 1 - column : column;
            if (indexed) {
                out[x] = pixel[0];
                continue;
            }
            const RGBQUAD c = Colour(pixel, pixelBytes);
            BYTE* px = out + x * (bitCount / 8);
            px[0] = c.rgbBlue;
            px[1] = c.rgbGreen;
            px[2] = c.rgbRed;
            if (bitCount == 32)
                px[3] = alphaBits ? c.rgbReserved : 255;
        }
        if (!Progress(params, row + 1, height_))
            return -11;
    }
    page->packedDib = output.Release();
    return 0;
}
