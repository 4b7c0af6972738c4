// TIFF and the layered format: pages, compressions, layouts the module's
// own writer does not make, and hostile directories.
#include "CodecTestSupport.h"

#include <tiffio.h>

#include <cstdlib>

using namespace codec_test;

namespace {

class Tiff : public CodecTest {
protected:
    std::uint32_t PageCount(const std::vector<std::uint8_t>& bytes, std::uint32_t* formatCode = nullptr)
    {
        void* handle = nullptr;
        EXPECT_EQ(OpenBytes(bytes, &handle), 0);
        IDP_ImageInfo info{};
        EXPECT_EQ(decoder_->GetImageInfo(handle, &info), 0);
        if (formatCode)
            *formatCode = info.formatCode;
        decoder_->CloseImage(handle);
        return info.pageCount;
    }
};

// A TIFF written by libtiff itself: `samples` samples of `bits` bits, in
// strips or 16 x 16 tiles, contiguous or planar; sample c of pixel (x, y) is
// (x * 5 + y * 3 + c * 40) scaled to the bit depth.
std::vector<std::uint8_t> WriteTiff(int width, int height, int bits, int samples, bool tiled, bool planar,
                                    std::uint16_t photometric)
{
    testing_support::ScopedTempDir folder;
    const std::string path = (folder / "made.tif").string();
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    const int maxValue = (1 << bits) - 1;
    auto sample = [&](int x, int y, int c) { return (x * 5 + y * 3 + c * 40) % 256 * maxValue / 255; };
    auto put = [&](std::vector<std::uint8_t>& buffer, int index, int value) {
        if (bits == 16) {
            buffer[index * 2] = static_cast<std::uint8_t>(value);
            buffer[index * 2 + 1] = static_cast<std::uint8_t>(value >> 8);
        } else if (bits == 8) {
            buffer[index] = static_cast<std::uint8_t>(value);
        } else {
            buffer[index / 8] |= static_cast<std::uint8_t>(value << (7 - index % 8));
        }
    };
    const int planes = planar ? samples : 1;
    const int perPlane = planar ? 1 : samples;
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
        std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize(tiff)));
        for (int p = 0; p < planes; ++p)
            for (int ty = 0; ty < height; ty += 16)
                for (int tx = 0; tx < width; tx += 16) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (int y = 0; y < 16; ++y)
                        for (int x = 0; x < 16; ++x)
                            for (int c = 0; c < perPlane; ++c)
                                put(tile, (y * 16 + x) * perPlane + c, sample(tx + x, ty + y, planar ? p : c));
                    TIFFWriteTile(tiff, tile.data(), tx, ty, 0, static_cast<std::uint16_t>(p));
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < height; ++y) {
                std::fill(row.begin(), row.end(), 0);
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < perPlane; ++c)
                        put(row, x * perPlane + c, sample(x, y, planar ? p : c));
                TIFFWriteScanline(tiff, row.data(), y, static_cast<std::uint16_t>(p));
            }
    }
    TIFFClose(tiff);
    return ReadFileBytes(path);
}

}  // namespace

TEST_F(Tiff, EveryPixelFormatAndCompressionRoundTrips)
{
    std::uint32_t codes[30];
    std::int32_t count = 30;
    ASSERT_EQ(encoder_->GetValidPixelFormats(MakeFormatCode("TIFF"), nullptr, &count, codes), 0);
    struct { std::uint32_t size, flags, compression, reserved[2]; } options{};
    std::uint32_t size = sizeof(options);
    ASSERT_EQ(encoder_->GetDefaultEncodeParams(MakeFormatCode("TIFF"), &size, &options), 0);
    EXPECT_EQ(size, 20u);
    std::vector<std::size_t> sizes;
    for (std::uint32_t compression : {1u, 5u, 8u}) {
        options.compression = compression;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::vector<std::uint8_t> dib = MakeDib(37, 11, codes[i]);
            std::vector<std::uint8_t> bytes;
            ASSERT_EQ(Encode(MakeFormatCode("TIFF"), dib, &options, bytes), 0) << codes[i];
            if (codes[i] == PixelFormatRGB24)
                sizes.push_back(bytes.size());
            const Decoded decoded = Decode(bytes);
            ASSERT_EQ(decoded.result, 0) << codes[i];
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 37; ++x) {
                    std::uint8_t alphaIn = 0, alphaOut = 0;
                    ASSERT_EQ(PixelAt(decoded.dib.data(), x, y, &alphaOut), PixelAt(dib.data(), x, y, &alphaIn))
                        << compression << " " << codes[i] << " at " << x << "," << y;
                    ASSERT_EQ(alphaOut, alphaIn);
                }
        }
    }
    // Uncompressed is the largest of the three.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[0], sizes[2]);
}

TEST_F(Tiff, LayeredFileKeepsEachPageTextAndAssociatedAlpha)
{
    testing_support::ScopedTempDir folder;
    const std::wstring path = (folder / "layers.zvkc").wstring();
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode("ZVKC");
    target.path = path.c_str();
    void* handle = nullptr;
    ASSERT_EQ(encoder_->ImageEncodeStart(1, target, nullptr, &handle), 0);
    const std::vector<std::uint8_t> pages[] = {MakeDib(20, 10, PixelFormatRGBA32), MakeDib(8, 4, PixelFormatRGB24),
                                               MakeDib(5, 5, PixelFormatPalette8)};
    const char* texts[] = {"<Layer Name=\"Background\"/>", nullptr, "<Layer Name=\"Top\"/>"};
    for (std::uint32_t i = 0; i < 3; ++i)
        ASSERT_EQ(encoder_->ImageEncodePage(handle, i, nullptr, PageOf(pages[i], texts[i]), nullptr), 0);
    ASSERT_EQ(encoder_->ImageEncodeFinish(handle, 0), 0);
    EXPECT_EQ(encoder_->ImageEncodePage(nullptr, 0, nullptr, PageOf(pages[0]), nullptr), -3);
    EXPECT_EQ(encoder_->ImageEncodeFinish(nullptr, 0), -3);

    // The file as any TIFF reader sees it.
    const std::string file = (folder / "layers.zvkc").string();
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TIFFSetDirectory(tiff, static_cast<tdir_t>(i)));
        std::uint32_t count = 0;
        void* value = nullptr;
        const bool found = TIFFGetField(tiff, 65000, &count, &value) != 0;
        EXPECT_EQ(found, texts[i] != nullptr) << i;
        if (found && texts[i]) {
            EXPECT_EQ(std::string(static_cast<const char*>(value), count), texts[i]);
            EXPECT_EQ(TIFFFieldDataType(TIFFFieldWithTag(tiff, 65000)), TIFF_BYTE);
        }
    }
    TIFFSetDirectory(tiff, 0);
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    ASSERT_TRUE(TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra));
    EXPECT_EQ(extra[0], EXTRASAMPLE_ASSOCALPHA);
    TIFFClose(tiff);

    // And through the module: three pages of the layered format, each with
    // its pixels (alpha kept within the rounding of premultiplication).
    const std::vector<std::uint8_t> bytes = ReadFileBytes(folder / "layers.zvkc");
    std::uint32_t formatCode = 0;
    EXPECT_EQ(PageCount(bytes, &formatCode), 3u);
    EXPECT_EQ(formatCode, MakeFormatCode("ZVKC"));
    for (std::uint32_t i = 0; i < 3; ++i) {
        IDP_DecodeParams params{};
        params.page = i;
        const Decoded decoded = Decode(bytes, params);
        ASSERT_EQ(decoded.result, 0) << i;
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(pages[i].data());
        for (int y = 0; y < header->biHeight; ++y)
            for (int x = 0; x < header->biWidth; ++x) {
                std::uint8_t alphaIn = 0, alphaOut = 0;
                const std::uint32_t in = PixelAt(pages[i].data(), x, y, &alphaIn);
                const std::uint32_t out = PixelAt(decoded.dib.data(), x, y, &alphaOut);
                EXPECT_EQ(alphaOut, alphaIn);
                const int tolerance = alphaIn == 255 ? 0 : 255 / std::max(1, static_cast<int>(alphaIn)) + 1;
                for (int shift = 0; shift < 24; shift += 8)
                    ASSERT_LE(std::abs(static_cast<int>((in >> shift) & 255) - static_cast<int>((out >> shift) & 255)),
                              alphaIn == 0 ? 255 : tolerance)
                        << i << " at " << x << "," << y;
            }
    }
    IDP_DecodeParams params{};
    params.page = 3;
    EXPECT_EQ(Decode(bytes, params).result, -9);
}

TEST_F(Tiff, SingleImageFormatsHaveNoMultiPageFiles)
{
    std::uint8_t buffer[64];
    std::uint32_t size = sizeof(buffer);
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode("JPG");
    target.buffer = buffer;
    target.bufferSize = &size;
    void* handle = nullptr;
    EXPECT_EQ(encoder_->ImageEncodeStart(1, target, nullptr, &handle), -4);
}

TEST_F(Tiff, LayoutsOfOtherWritersAreRead)
{
    struct Case {
        int bits, samples;
        bool tiled, planar;
        std::uint16_t photometric;
    };
    const Case cases[] = {
        {8, 3, true, false, PHOTOMETRIC_RGB},         {16, 3, false, false, PHOTOMETRIC_RGB},
        {16, 3, true, true, PHOTOMETRIC_RGB},         {8, 3, false, true, PHOTOMETRIC_RGB},
        {16, 1, false, false, PHOTOMETRIC_MINISBLACK}, {1, 1, false, false, PHOTOMETRIC_MINISBLACK},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = WriteTiff(40, 20, c.bits, c.samples, c.tiled, c.planar, c.photometric);
        const Decoded decoded = Decode(bytes);
        ASSERT_EQ(decoded.result, 0) << c.bits << " " << c.tiled << " " << c.planar;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t pixel = PixelAt(decoded.dib.data(), x, y);
                int expected = (x * 5 + y * 3) % 256;
                if (c.bits == 1)
                    expected = expected * 1 / 255 * 255;
                ASSERT_NEAR(static_cast<int>(pixel >> 16), expected, 1)
                    << c.bits << " " << c.tiled << " " << c.planar << " at " << x << "," << y;
            }
    }
}

TEST_F(Tiff, HostileDirectoriesFailCleanly)
{
    std::vector<std::uint8_t> good;
    ASSERT_EQ(Encode(MakeFormatCode("TIFF"), MakeDib(64, 64, PixelFormatRGB24), nullptr, good), 0);
    const std::uint32_t ifd = good[4] | (good[5] << 8) | (good[6] << 16) | (std::uint32_t(good[7]) << 24);
    const std::uint16_t entries = static_cast<std::uint16_t>(good[ifd] | (good[ifd + 1] << 8));

    // IFD0's next-directory link points back at IFD0: one page, no loop.
    std::vector<std::uint8_t> looped = good;
    const std::size_t next = ifd + 2 + entries * 12u;
    for (int i = 0; i < 4; ++i)
        looped[next + i] = static_cast<std::uint8_t>(ifd >> (8 * i));
    EXPECT_EQ(PageCount(looped), 1u);
    IDP_DecodeParams second{};
    second.page = 1;
    EXPECT_EQ(Decode(looped, second).result, -9);

    // Width and height of 2^31 - 1.
    std::vector<std::uint8_t> huge = good;
    for (std::uint16_t e = 0; e < entries; ++e) {
        const std::size_t at = ifd + 2 + e * 12u;
        const int tag = huge[at] | (huge[at + 1] << 8);
        if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH) {
            huge[at + 2] = TIFF_LONG;
            huge[at + 3] = 0;
            huge[at + 8] = huge[at + 9] = huge[at + 10] = 0xFF;
            huge[at + 11] = 0x7F;
        }
    }
    const Decoded hugeDecoded = Decode(huge);
    EXPECT_TRUE(hugeDecoded.result == -8 || hugeDecoded.result == -6 || hugeDecoded.result == -7) << hugeDecoded.result;
    EXPECT_TRUE(hugeDecoded.dib.empty());

    // The pixel data cut off in the middle.
    std::vector<std::uint8_t> cut = good;
    cut.resize(good.size() / 2);
    const Decoded cutDecoded = Decode(cut);
    EXPECT_NE(cutDecoded.result, 0);
    EXPECT_TRUE(cutDecoded.dib.empty());
}
