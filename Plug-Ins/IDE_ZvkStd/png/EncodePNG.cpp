#include "png/EncodePNG.h"

#include "imaging/buffer/PixelFormat.h"
#include "png/PngMetadataChunks.h"

#include <png.h>

namespace {

void Write(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void Flush(png_structp) {}

void Warning(png_structp, png_const_charp) {}

[[noreturn]] void Error(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Inside the caller's jump-buffer scope; owns nothing a longjmp would skip.
std::int32_t WriteImage(png_structp png, png_infop info, const EncodePage& page, const PageMetadata& metadata,
                        const IEP_ProgressRecord* progress)
{
    int type = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    switch (page.pixelFormat) {
    case PixelFormatPalette1: case PixelFormatPalette4: case PixelFormatPalette8:
    case PixelFormatGrey1: case PixelFormatGrey4:
        type = PNG_COLOR_TYPE_PALETTE;
        depth = page.bitCount;
        break;
    case PixelFormatGrey8:
        // Grey levels are written as such only when each index is its level.
        type = IsGreyRamp(page) ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
        break;
    case PixelFormatRGBA32: type = PNG_COLOR_TYPE_RGB_ALPHA; break;
    default: break;
    }
    png_set_IHDR(png, info, page.width, page.height, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_color colours[256];
        const int entries = page.paletteEntries;
        for (int i = 0; i < entries; ++i)
            colours[i] = png_color{page.palette[i].rgbRed, page.palette[i].rgbGreen, page.palette[i].rgbBlue};
        png_set_PLTE(png, info, colours, entries);
    }
    SetPngMetadataChunks(png, info, metadata);
    png_write_info(png, info);
    if (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(png);
    for (std::uint32_t y = 0; y < page.height; ++y) {
        png_write_row(png, page.Row(y));
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    png_write_end(png, nullptr);
    return 0;
}

}  // namespace

std::int32_t EncodePNG::Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                               std::vector<std::uint8_t>& out)
{
    if (block && static_cast<const PngOptionBlock*>(block)->size != sizeof(PngOptionBlock))
        return -3;
    const PageMetadata metadata = ReadPageMetadata(page.metadata);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    if (!png)
        return -8;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return -1;
    }
    png_set_write_fn(png, &out, Write, Flush);
    const std::int32_t result = WriteImage(png, info, page, metadata, progress);
    png_destroy_write_struct(&png, &info);
    return result;
}
