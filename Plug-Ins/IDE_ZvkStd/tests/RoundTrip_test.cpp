// Every format the module writes, in every pixel format it accepts, read
// back through the module.
#include "CodecTestSupport.h"

#include <cstdlib>

using namespace codec_test;

namespace {

class RoundTrip : public CodecTest {};

std::string Describe(const char* format, std::uint32_t pixelFormat)
{
    return std::string(format) + " 0x" + std::to_string(pixelFormat);
}

int Luminance(std::uint32_t rgb)
{
    return static_cast<int>(((rgb >> 16) & 255) * 299 + ((rgb >> 8) & 255) * 587 + (rgb & 255) * 114) / 1000;
}

}  // namespace

TEST_F(RoundTrip, LosslessFormatsGiveBackEveryPixel)
{
    const char* formats[] = {"PNG", "BMP", "GIF", "PCX", "TGA", "WBMP"};
    for (const char* format : formats) {
        std::uint32_t codes[30];
        std::int32_t count = 30;
        ASSERT_EQ(encoder_->GetValidPixelFormats(MakeFormatCode(format), nullptr, &count, codes), 0);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::vector<std::uint8_t> dib = MakeDib(37, 11, codes[i]);
            std::vector<std::uint8_t> bytes;
            ASSERT_EQ(Encode(MakeFormatCode(format), dib, nullptr, bytes), 0) << Describe(format, codes[i]);
            const Decoded decoded = Decode(bytes);
            ASSERT_EQ(decoded.result, 0) << Describe(format, codes[i]);
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 37; ++x) {
                    std::uint8_t alphaIn = 0, alphaOut = 0;
                    std::uint32_t expected = PixelAt(dib.data(), x, y, &alphaIn);
                    // A wireless bitmap is black and white: light colours become white.
                    if (std::string(format) == "WBMP")
                        expected = Luminance(expected) >= 128 ? 0xFFFFFF : 0;
                    ASSERT_EQ(PixelAt(decoded.dib.data(), x, y, &alphaOut), expected)
                        << Describe(format, codes[i]) << " at " << x << "," << y;
                    ASSERT_EQ(alphaOut, alphaIn) << Describe(format, codes[i]);
                }
        }
    }
}

TEST_F(RoundTrip, JpegStaysCloseAndFollowsTheQuality)
{
    for (std::uint32_t pixelFormat : {PixelFormatRGB24, PixelFormatGrey8}) {
        // Smooth content, so that the comparison measures the codec and not
        // the test pattern's edges.
        std::vector<std::uint8_t> dib = MakeDib(64, 48, pixelFormat);
        const int bits = pixelFormat == PixelFormatGrey8 ? 8 : 24;
        const SIZE_T stride = GetWindowsStride(64, bits);
        std::uint8_t* rows = dib.data() + sizeof(BITMAPINFOHEADER) + (bits == 8 ? 1024 : 0);
        for (int y = 0; y < 48; ++y)
            for (SIZE_T i = 0; i < stride; ++i)
                rows[y * stride + i] = static_cast<std::uint8_t>(i * 2 + y);
        std::vector<std::uint8_t> fine, coarse;
        IEP_JpegOptionBlock options{};
        std::uint32_t size = sizeof(options);
        ASSERT_EQ(encoder_->GetDefaultEncodeParams(MakeFormatCode("JPG"), &size, &options), 0);
        options.quality = 95;
        ASSERT_EQ(Encode(MakeFormatCode("JPG"), dib, &options, fine), 0);
        options.quality = 10;
        ASSERT_EQ(Encode(MakeFormatCode("JPG"), dib, &options, coarse), 0);
        EXPECT_LT(coarse.size(), fine.size());
        const Decoded decoded = Decode(fine);
        ASSERT_EQ(decoded.result, 0);
        long total = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint32_t a = PixelAt(decoded.dib.data(), x, y), b = PixelAt(dib.data(), x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    total += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
            }
        EXPECT_LT(total / (64 * 48 * 3), 3) << pixelFormat;
    }
}

TEST_F(RoundTrip, EncodersRefuseWhatTheyCannotWrite)
{
    std::vector<std::uint8_t> bytes;
    // JPEG holds no alpha and no palette; the host converts first.
    EXPECT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(4, 4, PixelFormatRGBA32), nullptr, bytes), -3);
    EXPECT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(4, 4, PixelFormatPalette8), nullptr, bytes), -3);
    // An option block of another size is not this format's.
    const std::uint32_t wrong[3] = {12, 0, 50};
    EXPECT_EQ(Encode(MakeFormatCode("JPG"), MakeDib(4, 4, PixelFormatRGB24), wrong, bytes), -3);
}

TEST_F(RoundTrip, AFileIsWrittenAndABufferTooSmallLearnsTheSize)
{
    testing_support::ScopedTempDir folder;
    const std::vector<std::uint8_t> dib = MakeDib(9, 5, PixelFormatRGB24);
    const IEP_PageInfoW page = PageOf(dib);
    const std::wstring path = (folder / "out.png").wstring();
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode("PNG");
    target.path = path.c_str();
    ASSERT_EQ(encoder_->ImageEncode(target, nullptr, page, nullptr), 0);
    const Decoded decoded = Decode(ReadFileBytes(folder / "out.png"));
    ASSERT_EQ(decoded.result, 0);
    EXPECT_EQ(PixelAt(decoded.dib.data(), 8, 4), PixelAt(dib.data(), 8, 4));

    std::uint8_t small[16];
    std::uint32_t size = sizeof(small);
    IEP_TargetInfoW memory{};
    memory.formatCode = MakeFormatCode("BMP");
    memory.buffer = small;
    memory.bufferSize = &size;
    EXPECT_EQ(encoder_->ImageEncodeToBuffer(memory, nullptr, page, nullptr), -8);
    EXPECT_EQ(size, 14u + 40u + 5u * 28u);
}

TEST_F(RoundTrip, ACancelledEncodeWritesNoFile)
{
    testing_support::ScopedTempDir folder;
    const std::vector<std::uint8_t> dib = MakeDib(9, 5, PixelFormatRGB24);
    const IEP_PageInfoW page = PageOf(dib);
    const std::wstring path = (folder / "out.jpg").wstring();
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode("JPG");
    target.path = path.c_str();
    IEP_ProgressRecord progress{[](void*, std::uint32_t, std::uint32_t) -> std::int32_t { return 0; }, nullptr};
    EXPECT_EQ(encoder_->ImageEncode(target, nullptr, page, &progress), -11);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.jpg"));
}
