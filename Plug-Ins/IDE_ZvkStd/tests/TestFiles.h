#pragma once
// Files the module's own encoders cannot make: JPEGs with markers or CMYK
// samples, PNGs with a profile or of other depths, written here with the
// libraries themselves.
#include <cstdint>
#include <string>
#include <vector>

namespace codec_test {

struct JpegFile {
    int width = 16;
    int height = 8;
    int components = 3;          // 1 grey, 3 RGB, 4 CMYK (Adobe-inverted)
    int orientation = 0;         // an EXIF block with this orientation when not 0
    bool profile = false;        // an sRGB ICC profile
    std::string xmp;             // an XMP packet when not empty
    std::string comment;         // a comment marker when not empty
};
std::vector<std::uint8_t> MakeJpeg(const JpegFile& file);

struct PngFile {
    int width = 5;
    int height = 3;
    int colorType = 0;           // libpng's PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool transparency = false;   // a tRNS chunk (grey, RGB, palette)
    bool interlaced = false;
    bool profile = false;
};
std::vector<std::uint8_t> MakePng(const PngFile& file);

// The sample (x, y) of a test PNG at full intensity: grey or red channel.
int PngSample(int x, int y, int maxValue);

// The TIFF block of a JPEG's EXIF marker: a little-endian header and IFD0
// with the one orientation entry.
std::vector<std::uint8_t> ExifBlock(int orientation);

// sRGB as an ICC profile.
std::vector<std::uint8_t> SrgbProfile();


}  // namespace codec_test
