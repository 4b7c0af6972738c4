#include "jpeg/EncodeJPEG.h"

#include "imaging/buffer/PixelFormat.h"
#include "jpeg/JpegMetadataMarkers.h"
#include "jpeg/JpegSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Inside the caller's jump-buffer scope; owns nothing a longjmp would skip.
std::int32_t WriteRows(jpeg_compress_struct& info, const EncodePage& page, const PageMetadata& metadata, int quality,
                       const IEP_ProgressRecord* progress, std::vector<JSAMPLE>& row)
{
    const bool grey = page.bitCount == 8;
    info.image_width = page.width;
    info.image_height = page.height;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::uint8_t levels[256];
    if (grey) {
        // Grey pages carry a palette of greys; write the grey each index names.
        for (int i = 0; i < 256; ++i)
            levels[i] = i < page.paletteEntries ? page.palette[i].rgbRed : static_cast<std::uint8_t>(i);
        row.resize(page.width);
    }
    jpeg_start_compress(&info, TRUE);
    WriteJpegMetadataMarkers(info, metadata);
    while (info.next_scanline < page.height) {
        const std::uint32_t y = info.next_scanline;
        JSAMPROW pointer;
        if (grey) {
            const std::uint8_t* source = page.Row(y);
            for (std::uint32_t x = 0; x < page.width; ++x)
                row[x] = levels[source[x]];
            pointer = row.data();
        } else {
            pointer = const_cast<JSAMPROW>(page.Row(y));
        }
        jpeg_write_scanlines(&info, &pointer, 1);
        if (!EncodeProgress(progress, y + 1, page.height))
            return -11;
    }
    jpeg_finish_compress(&info);
    return 0;
}

}  // namespace

void EncodeJPEG::DefaultOptions(IEP_JpegOptionBlock* block)
{
    std::memset(block, 0, sizeof(*block));
    block->size = sizeof(IEP_JpegOptionBlock);
    block->quality = kDefaultQuality;
}

std::int32_t EncodeJPEG::Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                                std::vector<std::uint8_t>& out)
{
    if (page.pixelFormat != PixelFormatRGB24 && page.pixelFormat != PixelFormatGrey8)
        return -3;
    if (page.width > JPEG_MAX_DIMENSION || page.height > JPEG_MAX_DIMENSION)
        return -3;
    const auto* options = static_cast<const IEP_JpegOptionBlock*>(block);
    if (options && options->size != sizeof(IEP_JpegOptionBlock))
        return -3;
    return Compress(page, options ? static_cast<int>(std::clamp<std::uint32_t>(options->quality, 1, 100))
                                  : static_cast<int>(kDefaultQuality),
                    progress, out);
}

std::int32_t EncodeJPEG::Compress(const EncodePage& page, int quality, const IEP_ProgressRecord* progress,
                                  std::vector<std::uint8_t>& out)
{
    jpeg_compress_struct info;
    JpegErrorManager errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<JSAMPLE> row;
    const PageMetadata metadata = ReadPageMetadata(page.metadata);
    std::int32_t result = 0;
    info.err = UseJpegErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return -1;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    result = WriteRows(info, page, metadata, quality, progress, row);
    if (result != 0)
        jpeg_abort_compress(&info);
    jpeg_destroy_compress(&info);
    if (result == 0)
        out.insert(out.end(), buffer, buffer + size);
    std::free(buffer);
    return result;
}
