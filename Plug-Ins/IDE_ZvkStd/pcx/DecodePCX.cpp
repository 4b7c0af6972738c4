#include "pcx/DecodePCX.h"

#include "decoder/PackedDibOutput.h"
#include "decoder/WholeFile.h"

#include <memory>
#include <cstring>

DecodeImg* DecodePCX::Open(const IDP_OpenInfo& info)
{
    std::unique_ptr<DecodePCX> decoder(new DecodePCX(info));
    return decoder->ReadHeader() ? decoder.release() : nullptr;
}

bool DecodePCX::ReadHeader()
{
    std::uint8_t* h = header_;
    if (source_.Read(0, h, 128) != 128 || h[0] != 0x0A || h[1] > 5 || h[2] != 1)
        return false;
    const std::uint32_t xMin = Little16(h + 4), yMin = Little16(h + 6), xMax = Little16(h + 8), yMax = Little16(h + 10);
    if (xMax < xMin || yMax < yMin)
        return false;
    width_ = xMax - xMin + 1;
    height_ = yMax - yMin + 1;
    bits_ = h[3];
    planes_ = h[65];
    lineBytes_ = Little16(h + 66);
    const bool known = (bits_ == 8 && (planes_ == 1 || planes_ == 3)) || (bits_ == 1 && (planes_ == 1 || planes_ == 4));
    return known && lineBytes_ >= (width_ * static_cast<std::uint32_t>(bits_) + 7) / 8;
}

std::int32_t DecodePCX::GetImageInfo(IDP_ImageInfo* info)
{
    info->formatCode = MakeFormatCode("PCX");
    info->width = width_;
    info->height = height_;
    info->bitsPerSample = static_cast<std::uint32_t>(bits_);
    info->samplesPerPixel = static_cast<std::uint32_t>(planes_ == 3 ? 3 : 1);
    info->pageCount = 1;
    return 0;
}

std::int32_t DecodePCX::GetPageInfo(std::uint32_t page, IDP_PageInfo* info)
{
    return SinglePageInfo(page, info);
}

std::int32_t DecodePCX::PageDecode(const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (params->page != 0)
        return -9;
    const std::uint8_t* file = WholeFile(source_);
    if (!file)
        return -5;
    const std::size_t size = source_.Size();
    const bool colour = planes_ == 3;
    PackedDibOutput output;
    if (const std::int32_t result = output.Allocate(width_, height_, colour ? 24 : 8, colour ? 0 : 256))
        return result;
    RGBQUAD* palette = output.Palette();
    if (bits_ == 8 && planes_ == 1) {
        // The 256 colours follow a 12 at the end of the file.
        if (size < 128 + 769 || file[size - 769] != 0x0C)
            return -7;
        const std::uint8_t* p = file + size - 768;
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0};
    } else if (!colour) {
        for (int i = 0; i < 16; ++i)
            palette[i] = RGBQUAD{header_[16 + i * 3 + 2], header_[16 + i * 3 + 1], header_[16 + i * 3], 0};
        // Many writers of monochrome files name no colours: black and white.
        if (planes_ == 1 && std::memcmp(&palette[0], &palette[1], sizeof(RGBQUAD)) == 0) {
            palette[0] = RGBQUAD{0, 0, 0, 0};
            palette[1] = RGBQUAD{255, 255, 255, 0};
        }
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes_) * planes_);
    std::size_t at = 128;
    std::uint32_t run = 0;
    std::uint8_t value = 0;
    for (std::uint32_t y = 0; y < height_; ++y) {
        for (std::uint8_t& byte : line) {
            // Runs may go on into the next line; a run of 0 holds nothing.
            while (run == 0) {
                if (at >= size)
                    return -5;
                const std::uint8_t code = file[at++];
                if ((code & 0xC0) == 0xC0) {
                    if (at >= size)
                        return -5;
                    run = code & 0x3F;
                    value = file[at++];
                } else {
                    run = 1;
                    value = code;
                }
            }
            byte = value;
            --run;
        }
        BYTE* out = output.Row(y);
        for (std::uint32_t x = 0; x < width_; ++x) {
            if (colour) {
                for (int c = 0; c < 3; ++c)
                    out[x * 3 + 2 - c] = line[c * lineBytes_ + x];
            } else if (bits_ == 8) {
                out[x] = line[x];
            } else {
                int index = 0;
                for (int p = 0; p < planes_; ++p)
                    index |= ((line[p * lineBytes_ + x / 8] >> (7 - x % 8)) & 1) << p;
                out[x] = static_cast<BYTE>(index);
            }
        }
        if (!Progress(params, y + 1, height_))
            return -11;
    }
    page->packedDib = output.Release();
    return 0;
}
