// What the decoders read beyond the module's own files: other depths and
// colour models, profiles, orientation, scaling, and hostile data.
#include "CodecTestSupport.h"
#include "TestFiles.h"

#include "common/registry/RegistryKey.h"

#include <dlfcn.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>

using namespace codec_test;

namespace {

class Decoders : public CodecTest {
protected:
    IDP_ImageInfo ImageInfo(const std::vector<std::uint8_t>& bytes)
    {
        IDP_ImageInfo info{};
        void* handle = nullptr;
        EXPECT_EQ(OpenBytes(bytes, &handle), 0);
        EXPECT_EQ(decoder_->GetImageInfo(handle, &info), 0);
        decoder_->CloseImage(handle);
        return info;
    }

    static LONG Width(const Decoded& d) { return reinterpret_cast<const BITMAPINFOHEADER*>(d.dib.data())->biWidth; }
    static LONG Height(const Decoded& d) { return reinterpret_cast<const BITMAPINFOHEADER*>(d.dib.data())->biHeight; }

    // Sets "ExifRotate" and has the module read it again.
    void SetExifRotate(DWORD value)
    {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\PlugIns\\IDE_ZvkStd");
        ASSERT_EQ(key.WriteDword(L"ExifRotate", value), 0);
        void* module = dlopen(testing_support::BuiltModulePath("IDE_ZvkStd").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        auto reload = reinterpret_cast<void (*)()>(dlsym(module, "ReloadOptions"));
        ASSERT_NE(reload, nullptr);
        reload();
        dlclose(module);
    }
};

struct Grant {
    std::uint32_t limit;
    std::uint32_t asked = 0;
};

std::int32_t GrantUpTo(void* user, std::uint32_t bytes, std::uint32_t* available)
{
    auto* grant = static_cast<Grant*>(user);
    grant->asked = std::max(grant->asked, bytes);
    if (bytes > grant->limit)
        return 0;
    *available = bytes;
    return 1;
}

}  // namespace

TEST_F(Decoders, JpegColourModelsComeAsGreyOrColour)
{
    struct Case {
        int components;
        int bitCount;
    };
    for (const Case c : {Case{1, 8}, Case{3, 24}, Case{4, 24}}) {
        JpegFile file;
        file.components = c.components;
        const Decoded decoded = Decode(MakeJpeg(file));
        ASSERT_EQ(decoded.result, 0) << c.components;
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(decoded.dib.data());
        EXPECT_EQ(header->biBitCount, c.bitCount) << c.components;
        // The left half is dark, the right half light, whatever the model.
        const std::uint32_t left = PixelAt(decoded.dib.data(), 1, 6), right = PixelAt(decoded.dib.data(), 14, 6);
        EXPECT_GT((right & 0xFF), (left & 0xFF) + 80) << c.components;
    }
}

TEST_F(Decoders, DctScalingKeepsTheImageAtLeastAsLargeAsWanted)
{
    JpegFile file;
    file.width = 64;
    file.height = 48;
    struct Case {
        std::uint32_t wantedWidth, wantedHeight;
        LONG width, height;
    };
    const Case cases[] = {{0, 0, 64, 48}, {8, 6, 8, 6}, {10, 10, 16, 12}, {16, 16, 32, 24}, {40, 40, 64, 48}, {200, 200, 64, 48}};
    const std::vector<std::uint8_t> bytes = MakeJpeg(file);
    for (const Case& c : cases) {
        IDP_DecodeParams params{};
        params.wantedWidth = c.wantedWidth;
        params.wantedHeight = c.wantedHeight;
        const Decoded decoded = Decode(bytes, params);
        ASSERT_EQ(decoded.result, 0);
        EXPECT_EQ(Width(decoded), c.width) << c.wantedWidth;
        EXPECT_EQ(Height(decoded), c.height) << c.wantedWidth;
    }
}

TEST_F(Decoders, CameraSizedJpegDecodesAtAnEighth)
{
    const std::vector<std::uint8_t> dib = MakeDib(6000, 4000, PixelFormatRGB24);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), dib, nullptr, bytes), 0);
    IDP_DecodeParams params{};
    params.wantedWidth = 160;
    params.wantedHeight = 160;
    const Decoded decoded = Decode(bytes, params);
    ASSERT_EQ(decoded.result, 0);
    EXPECT_EQ(Width(decoded), 750);
    EXPECT_EQ(Height(decoded), 500);
}

TEST_F(Decoders, ExifOrientationTurnsThePageWhenExifRotateIsOn)
{
    JpegFile file;
    file.orientation = 6;
    const std::vector<std::uint8_t> bytes = MakeJpeg(file);

    const Decoded upright = Decode(bytes);
    ASSERT_EQ(upright.result, 0);
    EXPECT_EQ(upright.resultFlags & 8u, 8u);
    EXPECT_EQ(Width(upright), 8);
    EXPECT_EQ(Height(upright), 16);
    EXPECT_EQ(ImageInfo(bytes).width, 8u);
    // The stored left half (dark) is the upright top half.
    EXPECT_LT(PixelAt(upright.dib.data(), 4, 2) & 0xFF, 80u);
    EXPECT_GT(PixelAt(upright.dib.data(), 4, 13) & 0xFF, 150u);

    SetExifRotate(0);
    const Decoded stored = Decode(bytes);
    ASSERT_EQ(stored.result, 0);
    EXPECT_EQ(stored.resultFlags & 8u, 0u);
    EXPECT_EQ(Width(stored), 16);
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(bytes, &handle), 0);
    EXPECT_EQ(decoder_->IsAutoRotated(handle), -1);
    decoder_->CloseImage(handle);
    SetExifRotate(1);
}

TEST_F(Decoders, PngOfEveryDepthAndColourType)
{
    struct Case {
        int colorType, bitDepth;
        bool transparency, interlaced;
        int bitCount;
    };
    const Case cases[] = {
        {PNG_COLOR_TYPE_GRAY, 1, false, false, 8},     {PNG_COLOR_TYPE_GRAY, 2, false, false, 8},
        {PNG_COLOR_TYPE_GRAY, 4, false, true, 8},      {PNG_COLOR_TYPE_GRAY, 8, false, false, 8},
        {PNG_COLOR_TYPE_GRAY, 16, false, false, 8},    {PNG_COLOR_TYPE_GRAY, 8, true, false, 32},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, 32}, {PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, true, 32},
        {PNG_COLOR_TYPE_PALETTE, 1, false, false, 8},  {PNG_COLOR_TYPE_PALETTE, 4, false, false, 8},
        {PNG_COLOR_TYPE_PALETTE, 8, true, false, 32},  {PNG_COLOR_TYPE_RGB, 8, false, true, 24},
        {PNG_COLOR_TYPE_RGB, 16, true, false, 32},     {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 32},
        {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 32},
    };
    for (const Case& c : cases) {
        PngFile file;
        file.colorType = c.colorType;
        file.bitDepth = c.bitDepth;
        file.transparency = c.transparency;
        file.interlaced = c.interlaced;
        const std::string name = std::to_string(c.colorType) + "/" + std::to_string(c.bitDepth) +
                                 (c.transparency ? " tRNS" : "") + (c.interlaced ? " Adam7" : "");
        const std::vector<std::uint8_t> bytes = MakePng(file);
        EXPECT_EQ(ImageInfo(bytes).bitsPerSample, static_cast<std::uint32_t>(c.bitDepth)) << name;
        const Decoded decoded = Decode(bytes);
        ASSERT_EQ(decoded.result, 0) << name;
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(decoded.dib.data());
        EXPECT_EQ(header->biBitCount, c.bitCount) << name;
        const int maxValue = (1 << c.bitDepth) - 1;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x) {
                std::uint8_t alpha = 0;
                const std::uint32_t pixel = PixelAt(decoded.dib.data(), x, y, &alpha);
                const int sample = PngSample(x, y, maxValue);
                int expected = sample * 255 / maxValue;
                if (c.colorType == PNG_COLOR_TYPE_PALETTE)
                    expected = sample * 255 / maxValue;   // the palette's red is index * 255 / max
                EXPECT_EQ(static_cast<int>(pixel >> 16), expected) << name << " at " << x << "," << y;
                const bool clear = c.transparency ? sample == 0 : (c.colorType & PNG_COLOR_MASK_ALPHA) && x == 0 && y == 0;
                if (c.bitCount == 32) {
                    EXPECT_EQ(alpha, clear ? 0 : 255) << name << " at " << x << "," << y;
                }
            }
    }
}

TEST_F(Decoders, ColourProfilesAreWrittenOnlyWhenEmbedded)
{
    testing_support::ScopedTempDir folder;
    JpegFile jpeg;
    jpeg.profile = true;
    PngFile png;
    png.colorType = PNG_COLOR_TYPE_RGB;
    png.profile = true;
    const std::vector<std::uint8_t> withProfile[] = {MakeJpeg(jpeg), MakePng(png)};
    for (const auto& bytes : withProfile) {
        void* handle = nullptr;
        ASSERT_EQ(OpenBytes(bytes, &handle), 0);
        const std::filesystem::path path = folder / "profile.icc";
        EXPECT_EQ(decoder_->GetColorProfile(handle, path.wstring()), 0);
        EXPECT_EQ(ReadFileBytes(path), SrgbProfile());
        decoder_->CloseImage(handle);
        std::filesystem::remove(path);
    }
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(MakeJpeg(JpegFile{}), &handle), 0);
    EXPECT_EQ(decoder_->GetColorProfile(handle, (folder / "none.icc").wstring()), -16);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.icc"));
    decoder_->CloseImage(handle);
}

TEST_F(Decoders, HugeDimensionsAreRefusedBeforeAllocating)
{
    // A PNG header of 60000 x 60000 RGBA pixels (14 GB decoded), and a JPEG
    // frame of 65000 x 65000; neither has pixel data.
    PngFile png;
    png.width = png.height = 1;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    std::vector<std::uint8_t> bigPng = MakePng(png);
    const std::uint8_t side[4] = {0, 0, 0xEA, 0x60};
    std::copy(side, side + 4, bigPng.begin() + 16);
    std::copy(side, side + 4, bigPng.begin() + 20);
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, bigPng.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        bigPng[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));

    std::vector<std::uint8_t> bigJpeg = MakeJpeg(JpegFile{});
    for (std::size_t i = 2; i + 9 < bigJpeg.size(); ++i)
        if (bigJpeg[i] == 0xFF && bigJpeg[i + 1] == 0xC0) {
            bigJpeg[i + 5] = bigJpeg[i + 7] = 0xFD;
            bigJpeg[i + 6] = bigJpeg[i + 8] = 0xE8;
            break;
        }
    for (const auto& bytes : {bigPng, bigJpeg}) {
        const Decoded decoded = Decode(bytes);
        EXPECT_EQ(decoded.result, -8);
        EXPECT_TRUE(decoded.dib.empty());
    }
}

TEST_F(Decoders, TruncatedDataAndRefusedRequestsFailAsDataMissing)
{
    // Busy pixels, so that the header is a small part of the file.
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(256, 256, PixelFormatRGB24), nullptr, jpeg), 0);
    PngFile pngFile;
    pngFile.width = pngFile.height = 64;
    pngFile.colorType = PNG_COLOR_TYPE_RGB;
    const std::vector<std::uint8_t> png = MakePng(pngFile);
    for (const auto& whole : {jpeg, png}) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 2 / 3));
        EXPECT_EQ(Decode(cut).result, -5);

        // The whole file is there, but the host maps only its first part.
        Grant grant{static_cast<std::uint32_t>(whole.size() / 2)};
        IDP_OpenInfo info{};
        info.data = whole.data();
        info.size = static_cast<std::uint32_t>(whole.size());
        info.dataRequest = GrantUpTo;
        info.userValue = &grant;
        const std::wstring path = L"partly mapped";
        info.path = path.c_str();
        void* handle = nullptr;
        ASSERT_EQ(decoder_->OpenImage(info, &handle), 0);
        IDP_DecodeParams params{};
        IDP_DecodedPage page{};
        EXPECT_EQ(decoder_->PageDecode(handle, &params, &page), -5);
        EXPECT_EQ(page.packedDib, nullptr);
        EXPECT_GT(grant.asked, grant.limit);
        decoder_->CloseImage(handle);
    }
}

TEST_F(Decoders, PagesAndCancellation)
{
    std::vector<std::uint8_t> bmp;
    ASSERT_EQ(Encode(MakeFormatCode("BMP"), MakeDib(8, 8, PixelFormatRGB24), nullptr, bmp), 0);
    PngFile png;
    png.height = 20;
    for (const auto& bytes : {MakeJpeg(JpegFile{}), MakePng(png), bmp}) {
        void* handle = nullptr;
        ASSERT_EQ(OpenBytes(bytes, &handle), 0);
        IDP_PageInfo page{};
        EXPECT_EQ(decoder_->GetPageInfo(handle, 0, &page), 0);
        EXPECT_EQ(decoder_->GetPageInfo(handle, 1, &page), -9);
        decoder_->CloseImage(handle);

        IDP_DecodeParams params{};
        params.progress = [](void*, std::uint32_t, std::uint32_t) -> std::int32_t { return 0; };
        const Decoded cancelled = Decode(bytes, params);
        EXPECT_EQ(cancelled.result, -11);
        EXPECT_TRUE(cancelled.dib.empty());
        params.progress = nullptr;
        params.page = 1;
        EXPECT_EQ(Decode(bytes, params).result, -9);
    }
}

TEST_F(Decoders, RunLengthTargaFromTheTopAndItsTruncation)
{
    // 3 x 2, 24 bits, run-length encoded, first row at the top: a run of
    // three red pixels, then a raw packet of blue, green, white.
    std::vector<std::uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0x20};
    const std::vector<std::uint8_t> packets = {0x82, 0, 0, 255, 0x02, 255, 0, 0, 0, 255, 0, 255, 255, 255};
    tga.insert(tga.end(), packets.begin(), packets.end());
    const Decoded decoded = Decode(tga);
    ASSERT_EQ(decoded.result, 0);
    EXPECT_EQ(PixelAt(decoded.dib.data(), 2, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(decoded.dib.data(), 0, 1), 0x0000FFu);
    EXPECT_EQ(PixelAt(decoded.dib.data(), 2, 1), 0xFFFFFFu);

    std::vector<std::uint8_t> cut(tga.begin(), tga.end() - 4);
    EXPECT_EQ(Decode(cut).result, -5);
    // An uncompressed header of 65535 x 65535 whose pixels are not there
    // is no TGA at all.
    std::vector<std::uint8_t> huge = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 24, 0, 1, 2, 3};
    EXPECT_EQ(Decode(huge).result, -6);
}

TEST_F(Decoders, PngRowsComeInStepsAsTheWholePageHasThem)
{
    struct Case {
        int colorType, bitDepth;
        bool transparency;
        std::int32_t start;
    };
    const Case cases[] = {{PNG_COLOR_TYPE_PALETTE, 4, false, 0}, {PNG_COLOR_TYPE_GRAY, 16, false, 0},
                          {PNG_COLOR_TYPE_RGB, 8, false, 0},     {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, -4},
                          {PNG_COLOR_TYPE_PALETTE, 8, true, -4}};
    for (const Case& c : cases) {
        PngFile file;
        file.width = 21;
        file.height = 37;
        file.colorType = c.colorType;
        file.bitDepth = c.bitDepth;
        file.transparency = c.transparency;
        const std::vector<std::uint8_t> bytes = MakePng(file);
        const Decoded whole = Decode(bytes);
        ASSERT_EQ(whole.result, 0);
        PackedDibLayout layout;
        ASSERT_TRUE(CheckPackedDib(whole.dib.data(), whole.dib.size(), &layout));

        void* handle = nullptr;
        ASSERT_EQ(OpenBytes(bytes, &handle), 0);
        IDP_DecodeParams params{};
        auto start = std::make_unique<IDP_DecodeStart>();
        ASSERT_EQ(decoder_->PageDecodeStart(handle, &params, start.get()), c.start) << c.colorType;
        if (c.start == 0) {
            EXPECT_EQ(start->deliveryFlags, 1u);
            EXPECT_EQ(start->bitsPerPixel, layout.header.biBitCount);
            EXPECT_EQ(start->width, 21u);
            IDP_DecodeStep step{};
            std::uint32_t rows = 0;
            do {
                step = IDP_DecodeStep{};
                ASSERT_EQ(decoder_->PageDecodeStep(handle, &step), 0);
                for (int y = step.top; y < step.bottom; ++y, ++rows) {
                    const std::uint8_t* stepped = step.rows + (y - step.top) * layout.stride;
                    const std::uint8_t* decoded = whole.dib.data() + layout.bitsOffset + (36 - y) * layout.stride;
                    ASSERT_EQ(std::memcmp(stepped, decoded, 21 * start->bitsPerPixel / 8), 0) << y;
                }
            } while (step.done < step.total);
            EXPECT_EQ(rows, 37u);
            EXPECT_EQ(decoder_->PageDecodeStop(handle), 0);
        }
        decoder_->CloseImage(handle);
    }
}
