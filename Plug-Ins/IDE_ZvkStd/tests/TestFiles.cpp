#include "TestFiles.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <lcms2.h>
#include <png.h>

namespace codec_test {

std::vector<std::uint8_t> SrgbProfile()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<std::uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

std::vector<std::uint8_t> ExifBlock(int orientation)
{
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 1, 3, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(orientation),
            0, 0, 0, 0, 0, 0, 0};
}

std::vector<std::uint8_t> MakeJpeg(const JpegFile& file)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(file.width);
    info.image_height = static_cast<JDIMENSION>(file.height);
    info.input_components = file.components;
    info.in_color_space = file.components == 1 ? JCS_GRAYSCALE : file.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Adobe's marker tells readers that CMYK samples are inverted.
    if (file.components == 4)
        info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    if (file.orientation) {
        std::vector<std::uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0};
        const std::vector<std::uint8_t> block = ExifBlock(file.orientation);
        exif.insert(exif.end(), block.begin(), block.end());
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    if (!file.xmp.empty()) {
        std::string marker = std::string("http://ns.adobe.com/xap/1.0/") + '\0' + file.xmp;
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(marker.data()),
                          static_cast<unsigned>(marker.size()));
    }
    if (!file.comment.empty())
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(file.comment.data()),
                          static_cast<unsigned>(file.comment.size()));
    if (file.profile) {
        const std::vector<std::uint8_t> profile = SrgbProfile();
        jpeg_write_icc_profile(&info, profile.data(), static_cast<unsigned>(profile.size()));
    }
    std::vector<JSAMPLE> row(static_cast<std::size_t>(file.width * file.components));
    for (int y = 0; y < file.height; ++y) {
        // Left half dark, right half light, top half red-ish: easy to find
        // after a turn.
        for (int x = 0; x < file.width; ++x)
            for (int c = 0; c < file.components; ++c)
                row[x * file.components + c] = static_cast<JSAMPLE>(
                    (x < file.width / 2 ? 40 : 220) - (c == 0 && y < file.height / 2 ? 0 : 30 * (c > 0)));
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

int PngSample(int x, int y, int maxValue)
{
    return (x * 7 + y * 3) % (maxValue + 1);
}

namespace {

void Append(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> MakePng(const PngFile& file)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colorType,
                 file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int maxValue = (1 << file.bitDepth) - 1;
    if (file.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color colours[256];
        for (int i = 0; i <= maxValue; ++i)
            colours[i] = png_color{static_cast<png_byte>(i * 255 / maxValue), static_cast<png_byte>(255 - i), 7};
        png_set_PLTE(png, info, colours, maxValue + 1);
        if (file.transparency) {
            png_byte alpha[1] = {0};
            png_set_tRNS(png, info, alpha, 1, nullptr);
        }
    } else if (file.transparency) {
        png_color_16 key{};
        // The key is the colour of the samples whose first channel is 0.
        key.gray = key.red = 0;
        key.green = key.blue = static_cast<png_uint_16>(maxValue / 2);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (file.profile) {
        const std::vector<std::uint8_t> profile = SrgbProfile();
        png_set_iCCP(png, info, "sRGB", 0, profile.data(), static_cast<png_uint_32>(profile.size()));
    }
    png_write_info(png, info);
    if (file.bitDepth == 16)
        png_set_swap(png);
    const int channels = png_get_channels(png, info);
    const int sampleBytes = file.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> row(png_get_rowbytes(png, info) + 16);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < file.height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < file.width; ++x) {
                for (int c = 0; c < channels; ++c) {
                    // Alpha (the last channel of GA and RGBA) is opaque but
                    // for pixel 0, which is clear.
                    const bool alpha = (channels == 2 || channels == 4) && c == channels - 1;
                    const int value = alpha ? (x == 0 && y == 0 ? 0 : maxValue) : c == 0 ? PngSample(x, y, maxValue) : maxValue / 2;
                    if (file.bitDepth < 8) {
                        const int perByte = 8 / file.bitDepth;
                        row[x / perByte] |= static_cast<png_byte>(value << ((perByte - 1 - x % perByte) * file.bitDepth));
                    } else if (sampleBytes == 2) {
                        row[(x * channels + c) * 2] = static_cast<png_byte>(value & 0xFF);
                        row[(x * channels + c) * 2 + 1] = static_cast<png_byte>(value >> 8);
                    } else {
                        row[x * channels + c] = static_cast<png_byte>(value);
                    }
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace codec_test
