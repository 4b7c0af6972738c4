#include "tiff/EncodeTIFF.h"

#include "imaging/buffer/PixelFormat.h"
#include "tiff/TiffSupport.h"

#include <cstring>

namespace {

std::uint16_t CompressionOf(const void* block)
{
    if (!block)
        return COMPRESSION_LZW;
    const auto compression = static_cast<const TiffOptionBlock*>(block)->compression;
    return compression == COMPRESSION_NONE || compression == COMPRESSION_LZW ? static_cast<std::uint16_t>(compression)
                                                                              : COMPRESSION_ADOBE_DEFLATE;
}

}  // namespace

void EncodeTIFF::DefaultOptions(TiffOptionBlock* block)
{
    std::memset(block, 0, sizeof(*block));
    block->size = sizeof(TiffOptionBlock);
    block->compression = COMPRESSION_LZW;
}

std::int32_t EncodeTIFF::WritePage(TIFF* tiff, const EncodePage& page, const void* block,
                                   const IEP_ProgressRecord* progress) const
{
    if (block && static_cast<const TiffOptionBlock*>(block)->size != sizeof(TiffOptionBlock))
        return -3;
    const bool colour = page.bitCount >= 24;
    const bool alpha = page.bitCount == 32;
    const bool grey = IsGreyRamp(page);
    const std::uint16_t samples = static_cast<std::uint16_t>(alpha ? 4 : colour ? 3 : 1);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(colour ? 8 : page.bitCount));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, CompressionOf(block));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (alpha) {
        const std::uint16_t extra = layered_ ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (!colour && !grey) {
        std::vector<std::uint16_t> map(3u << page.bitCount, 0);
        const std::size_t entries = std::size_t(1) << page.bitCount;
        for (std::size_t i = 0; i < entries && i < static_cast<std::size_t>(page.paletteEntries); ++i) {
            map[i] = static_cast<std::uint16_t>(page.palette[i].rgbRed * 257);
            map[entries + i] = static_cast<std::uint16_t>(page.palette[i].rgbGreen * 257);
            map[2 * entries + i] = static_cast<std::uint16_t>(page.palette[i].rgbBlue * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
    }
    if (layered_ && page.pageProperties) {
        RegisterLayerInfoTag(tiff);
        TIFFSetField(tiff, kLayerInfoTag, static_cast<std::uint32_t>(std::strlen(page.pageProperties)),
                     page.pageProperties);
    }
    std::vector<std::uint8_t> row(page.stride);
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint8_t* in = page.Row(y);
        if (colour) {
            const std::size_t step = samples;
            for (std::uint32_t x = 0; x < page.width; ++x) {
                const std::uint8_t* px = in + x * step;
                std::uint8_t* out = row.data() + x * step;
                // Layered pages hold premultiplied colour.
                const unsigned a = alpha && layered_ ? px[3] : 255;
                out[0] = static_cast<std::uint8_t>((px[2] * a + 127) / 255);
                out[1] = static_cast<std::uint8_t>((px[1] * a + 127) / 255);
                out[2] = static_cast<std::uint8_t>((px[0] * a + 127) / 255);
                if (alpha)
                    out[3] = px[3];
            }
        } else {
            std::memcpy(row.data(), in, page.stride);
        }
        if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0)
            return -1;
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    return TIFFWriteDirectory(tiff) ? 0 : -1;
}

std::int32_t EncodeTIFF::Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                                std::vector<std::uint8_t>& out)
{
    TiffStream stream;
    std::vector<std::uint8_t> bytes;
    stream.bytes = &bytes;
    TIFF* tiff = OpenTiff(stream, "w");
    if (!tiff)
        return -1;
    std::int32_t result = WritePage(tiff, page, block, progress);
    TIFFClose(tiff);
    if (result == 0 && stream.failed)
        result = -1;
    if (result == 0)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return result;
}
