// The module as the host sees it: its rows, option blocks and pixel
// formats, and the protocol of its entries.
#include "CodecTestSupport.h"

using namespace codec_test;

namespace {

class ZvkStdModule : public CodecTest {};

}  // namespace

TEST_F(ZvkStdModule, RowsNameTheFormatsEachFamilyHandles)
{
    std::vector<std::uint32_t> decoded;
    for (const auto& row : decoder_->Rows())
        decoded.push_back(row->row.formatCode);
    EXPECT_EQ(decoded, (std::vector<std::uint32_t>{MakeFormatCode("JPG"), MakeFormatCode("PNG"),
                                                   MakeFormatCode("BMP"), MakeFormatCode("TIFF"), MakeFormatCode("GIF"), MakeFormatCode("PCX"), MakeFormatCode("TGA"), MakeFormatCode("WBMP"),
                                                   MakeFormatCode("ZVKC")}));
    EXPECT_EQ(encoder_->FormatListText(), "JPG PNG BMP TIFF GIF PCX TGA WBMP ZVKC");
}

TEST_F(ZvkStdModule, DefaultEncodeParamsFollowTheSizeQuery)
{
    struct Case {
        const char* format;
        std::uint32_t size;
        bool block;
        std::int32_t result;
        std::uint32_t sizeAfter;
    };
    const Case cases[] = {
        {"JPG", 0, true, -11, 36},  {"JPG", 36, false, -3, 36}, {"JPG", 36, true, 0, 36},
        {"JPG", 64, true, 0, 36},   {"PNG", 4, true, -11, 12},   {"PNG", 12, true, 0, 12},
        {"BMP", 64, true, -4, 64},   {"XYZ", 64, true, -10, 64}, {"TGA", 0, true, -11, 12}, {"TIFF", 0, true, -11, 20},
    };
    for (const Case& c : cases) {
        std::uint8_t block[64] = {};
        std::uint32_t size = c.size;
        EXPECT_EQ(encoder_->GetDefaultEncodeParams(MakeFormatCode(c.format), &size, c.block ? block : nullptr),
                  c.result)
            << c.format << " " << c.size;
        EXPECT_EQ(size, c.sizeAfter) << c.format << " " << c.size;
        if (c.result == 0) {
            EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(block)[0], c.sizeAfter);
        }
    }
    IEP_JpegOptionBlock jpeg{};
    std::uint32_t size = sizeof(jpeg);
    ASSERT_EQ(encoder_->GetDefaultEncodeParams(MakeFormatCode("JPG"), &size, &jpeg), 0);
    EXPECT_EQ(jpeg.quality, 85u);
    EXPECT_EQ(encoder_->GetDefaultEncodeParams(MakeFormatCode("JPG"), nullptr, &jpeg), -3);
}

TEST_F(ZvkStdModule, ValidPixelFormatsStopAtTheCapacity)
{
    std::uint32_t codes[30] = {};
    std::int32_t count = 30;
    ASSERT_EQ(encoder_->GetValidPixelFormats(MakeFormatCode("JPG"), nullptr, &count, codes), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes[0], static_cast<std::uint32_t>(PixelFormatRGB24));
    count = 1;
    codes[1] = 0xDEAD;
    ASSERT_EQ(encoder_->GetValidPixelFormats(MakeFormatCode("PNG"), nullptr, &count, codes), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(codes[1], 0xDEADu);
    EXPECT_EQ(encoder_->GetValidPixelFormats(MakeFormatCode("XYZ"), nullptr, &count, codes), -10);
}

TEST_F(ZvkStdModule, FreeingOneFamilyLeavesTheOtherWorking)
{
    decoder_->Unload();
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(Encode(MakeFormatCode("BMP"), MakeDib(3, 2, PixelFormatRGB24), nullptr, bytes), 0);
    EXPECT_EQ(decoder_->Load(), PlugIn::kLoaded);
    EXPECT_EQ(Decode(bytes).result, 0);
}

TEST_F(ZvkStdModule, DataThatNoDecoderReadsIsRefused)
{
    const std::vector<std::uint8_t> cases[] = {
        {},                                     // nothing
        {'G', 'I', 'F', '8', '9', 'a'},         // a format not read here
        {0xFF, 0xD8, 0xFF},                     // a JPEG that ends after its signature
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13},   // a PNG cut in its header
        {'B', 'M', 1, 2, 3},                    // a bitmap without its header
    };
    for (const auto& bytes : cases) {
        void* handle = reinterpret_cast<void*>(1);
        EXPECT_EQ(OpenBytes(bytes, &handle), bytes.empty() ? -3 : -6) << bytes.size();
        EXPECT_EQ(handle, nullptr);
    }
}

TEST_F(ZvkStdModule, EncoderNamesNoMetadataKindsForBitmapsAndRefusesUpdatesWithoutAList)
{
    std::int32_t count = 5;
    const GUID* kinds = reinterpret_cast<const GUID*>(1);
    EXPECT_EQ(encoder_->GetSupportedMetadata(MakeFormatCode("BMP"), &count, &kinds), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(kinds, nullptr);
    EXPECT_EQ(encoder_->SetMetadataList(L"/nonexistent.jpg", 0, nullptr, 0), -3);
}
