// Windows bitmaps with run-length bits or channel masks, written here byte
// by byte since the module's encoder writes neither.
#include "CodecTestSupport.h"

#include "platform/BitmapRecords.h"

using namespace codec_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Black, red, green, blue, then white for index 4.
const std::uint32_t kColours[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

void Put32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A file of a 40-byte header, then `extra` (masks or the palette), then the bits.
Bytes BmpFile(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::uint32_t compression,
              const Bytes& extra, const Bytes& bits, std::uint32_t colours = 0)
{
    Bytes out = {'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + 40 + extra.size() + bits.size()));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(14 + 40 + extra.size()));
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, bitCount);
    Put32(out, compression);
    Put32(out, compression == BI_RLE8 || compression == BI_RLE4 ? static_cast<std::uint32_t>(bits.size()) : 0);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

Bytes Palette()
{
    Bytes out;
    for (std::uint32_t colour : kColours)
        Put32(out, colour);
    return out;
}

Bytes RunLength(std::int32_t width, std::int32_t height, bool fourBit, const Bytes& stream)
{
    return BmpFile(width, height, fourBit ? 4 : 8, fourBit ? BI_RLE4 : BI_RLE8, Palette(), stream, 5);
}

Bytes Masks(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    Bytes out;
    Put32(out, red);
    Put32(out, green);
    Put32(out, blue);
    return out;
}

class BmpCompressed : public CodecTest {
protected:
    // The decoded page as colours, top row first.
    std::vector<std::vector<std::uint32_t>> Colours(const Bytes& file, int width, int height)
    {
        const Decoded decoded = Decode(file);
        EXPECT_EQ(decoded.result, 0);
        std::vector<std::vector<std::uint32_t>> rows;
        if (decoded.result != 0)
            return rows;
        for (int y = 0; y < height; ++y) {
            rows.emplace_back();
            for (int x = 0; x < width; ++x)
                rows.back().push_back(PixelAt(decoded.dib.data(), x, y));
        }
        return rows;
    }
};

constexpr std::uint32_t K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;

}  // namespace

TEST_F(BmpCompressed, RunLengthBitsExpandWithRunsLiteralsAndDeltas)
{
    // Rows are stored bottom-up: a run, a literal with its pad byte, a
    // delta that skips pixels, then the end of the bitmap.
    const Bytes rle8 = {4, 1, 0, 0,                 // bottom: four reds
                        0, 3, 2, 3, 4, 0, 1, 0, 0, 0,  // literal green blue white, one black
                        0, 2, 2, 0, 2, 3, 0, 1};       // skip two, two blues, end
    EXPECT_EQ(Colours(RunLength(4, 3, false, rle8), 4, 3),
              (std::vector<std::vector<std::uint32_t>>{{K, K, B, B}, {G, B, W, K}, {R, R, R, R}}));

    const Bytes rle4 = {4, 0x12, 0, 0,       // bottom: red green red green
                        0, 3, 0x31, 0x20,    // literal blue red green (two bytes, no pad)
                        0, 1};
    EXPECT_EQ(Colours(RunLength(4, 2, true, rle4), 4, 2),
              (std::vector<std::vector<std::uint32_t>>{{B, R, G, K}, {R, G, R, G}}));

    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(RunLength(4, 2, true, rle4), &handle), 0);
    IDP_ImageInfo info{};
    ASSERT_EQ(decoder_->GetImageInfo(handle, &info), 0);
    EXPECT_EQ(info.bitsPerSample, 4u);
    decoder_->CloseImage(handle);
}

TEST_F(BmpCompressed, DamagedRunLengthStreamsFailCleanly)
{
    const struct {
        const char* name;
        bool fourBit;
        Bytes stream;
    } cases[] = {
        {"run past the row", false, {5, 1, 0, 1}},
        {"run past the row (4-bit)", true, {5, 0x11, 0, 1}},
        {"literal past the row", false, {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}},
        {"literal past the row (4-bit)", true, {0, 5, 0x11, 0x11, 0x10, 0, 0, 1}},
        {"literal past the data", false, {0, 4, 1, 2}},
        {"delta past the row", false, {0, 2, 5, 0, 0, 1}},
        {"delta past the image", false, {0, 2, 0, 9, 0, 1}},
        {"delta cut short", false, {0, 2, 1}},
        {"lines past the image", false, {0, 0, 0, 0, 0, 0, 1, 1, 0, 1}},
        {"run on the line after the last", false, {0, 0, 0, 0, 1, 1, 0, 1}},
        {"no end of bitmap", false, {4, 1, 0, 0}},
        {"odd trailing byte", false, {4, 1, 0}},
        {"empty stream", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(RunLength(4, 2, c.fourBit, c.stream));
        EXPECT_EQ(decoded.result, -7);
        EXPECT_TRUE(decoded.dib.empty());
    }

    // Run-length rows are bottom-up only.
    void* handle = nullptr;
    EXPECT_NE(OpenBytes(RunLength(4, -2, false, {4, 1, 0, 0, 4, 1, 0, 1}), &handle), 0);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(BmpCompressed, BitFieldPixelsFollowTheirMasks)
{
    Bytes rows565;
    for (std::uint16_t pixel : {0xF800, 0x07E0, 0x001F, 0x0000})  // one row, 8 bytes
        Put16(rows565, pixel);
    Bytes rows555 = {};
    for (std::uint16_t pixel : {0x7C00, 0x03E0, 0x001F, 0x7FFF})
        Put16(rows555, pixel);
    Bytes rowsSwapped;  // red in the low byte
    for (std::uint32_t pixel : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u})
        Put32(rowsSwapped, pixel);
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::uint32_t> colours;
    } cases[] = {
        {"16-bit 5-6-5", BmpFile(4, 1, 16, BI_BITFIELDS, Masks(0xF800, 0x07E0, 0x001F), rows565), {R, G, B, K}},
        {"16-bit 5-5-5", BmpFile(4, 1, 16, BI_BITFIELDS, Masks(0x7C00, 0x03E0, 0x001F), rows555), {R, G, B, W}},
        {"32-bit, red low", BmpFile(4, 1, 32, BI_BITFIELDS, Masks(0xFF, 0xFF00, 0xFF0000), rowsSwapped),
         {R, G, B, K}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = Colours(c.file, 4, 1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.colours);
    }

    const struct {
        const char* name;
        Bytes masks;
    } unusable[] = {
        {"zero mask", Masks(0xF800, 0, 0x001F)},
        {"gap in a mask", Masks(0xF0F0, 0x07E0, 0x001F)},
        {"mask past 16 bits", Masks(0x1F800, 0x07E0, 0x001F)},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(BmpFile(4, 1, 16, BI_BITFIELDS, c.masks, rows565)).result, -7);
    }
}
