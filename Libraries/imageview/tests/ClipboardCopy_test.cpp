// Copying image buffers to the clipboard.
#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"
#include "imageview/clipboard/CopyDIBToClipboard.h"
#include "imageview/clipboard/CropBuffer.h"
#include "imageview/tests/CompanionTestSupport.h"

#include <cstring>
#include <optional>

namespace {

struct ClipboardDib {
    BITMAPINFOHEADER header{};
    std::vector<BYTE> rest;  // colour table and rows
};

std::optional<ClipboardDib> ReadClipboardDib()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<ClipboardDib> dib;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(data));
        const SIZE_T size = GlobalSize(data);
        if (bytes && size >= sizeof(BITMAPINFOHEADER)) {
            dib.emplace();
            std::memcpy(&dib->header, bytes, sizeof dib->header);
            dib->rest.assign(bytes + sizeof dib->header, bytes + size);
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return dib;
}

void PutText(const wchar_t* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const SIZE_T bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

class ClipboardCopyTest : public CompanionWindowTest {
protected:
    // Column x, row y (picture rows, top first): blue x, green y, red 7.
    CDIBPtr Gradient(LONG width, LONG height)
    {
        CDIBPtr dib = Rgb(width, height, [height](LONG x, LONG memoryRow) {
            return std::array<BYTE, 3>{BYTE(x), BYTE(height - 1 - memoryRow), 7};
        });
        return dib;
    }
};

} // namespace

TEST_F(ClipboardCopyTest, ABufferBecomesAPackedBitmapWithWindowsRows)
{
    ASSERT_TRUE(CopyDIBToClipboard(Gradient(5, 3), nullptr, nullptr, FALSE));
    auto dib = ReadClipboardDib();
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->header.biSize, 40u);
    EXPECT_EQ(dib->header.biWidth, 5);
    EXPECT_EQ(dib->header.biHeight, 3);
    EXPECT_EQ(dib->header.biBitCount, 24);
    ASSERT_EQ(dib->rest.size(), 3u * 16u) << "rows of 15 bytes padded to 16";
    // The bottom row comes first: picture row 2.
    EXPECT_EQ(dib->rest[3 * 4 + 0], 4);
    EXPECT_EQ(dib->rest[3 * 4 + 1], 2);
    EXPECT_EQ(dib->rest[3 * 4 + 2], 7);
}

TEST_F(ClipboardCopyTest, CropAndReductionAreApplied)
{
    const RECT crop{1, 0, 4, 2};
    ASSERT_TRUE(CopyDIBToClipboard(Gradient(5, 3), &crop, nullptr, FALSE));
    auto dib = ReadClipboardDib();
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->header.biWidth, 3);
    EXPECT_EQ(dib->header.biHeight, 2);
    // Memory row 0 is picture row 1; its first pixel is column 1.
    EXPECT_EQ(dib->rest[0], 1);
    EXPECT_EQ(dib->rest[1], 1);

    struct Case {
        LONG width, height;
        SIZE max;
        LONG expectedWidth, expectedHeight;
    } cases[] = {
        {100, 50, {40, 40}, 40, 20},
        {50, 100, {40, 40}, 20, 40},
        {30, 20, {40, 40}, 30, 20},  // smaller: left as it is
        {99, 10, {33, 100}, 33, 3},  // 10 x 1/3 rounds to 3
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CopyDIBToClipboard(Gradient(c.width, c.height), nullptr, &c.max, FALSE)) << c.width;
        auto reduced = ReadClipboardDib();
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->header.biWidth, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(reduced->header.biHeight, c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(ClipboardCopyTest, DeepBuffersAreConvertedUnlessTheDepthIsKept)
{
    CDIBPtr deep = factory->GetDIB(4, 2, 64, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(deep);
    for (LONG y = 0; y < 2; ++y)
        std::memset(deep->GetRow(y), 0x80, 4 * 8);
    ASSERT_TRUE(CopyDIBToClipboard(deep, nullptr, nullptr, FALSE));
    auto dib = ReadClipboardDib();
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->header.biBitCount, 24);
    ASSERT_TRUE(CopyDIBToClipboard(deep, nullptr, nullptr, TRUE));
    dib = ReadClipboardDib();
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->header.biBitCount, 64);
}

TEST_F(ClipboardCopyTest, FailuresLeaveTheClipboardAsItWas)
{
    const RECT outside{2, 0, 6, 2};  // right beyond the width
    const RECT empty{2, 1, 2, 2};
    const SIZE zero{0, 0};
    struct Case {
        const char* name;
        CDIBPtr dib;
        const RECT* crop;
        const SIZE* max;
    } cases[] = {
        {"no buffer", CDIBPtr(), nullptr, nullptr},
        {"crop outside", Gradient(5, 3), &outside, nullptr},
        {"empty crop", Gradient(5, 3), &empty, nullptr},
        {"zero maximum", Gradient(5, 3), nullptr, &zero},
    };
    for (const Case& c : cases) {
        PutText(L"kept");
        EXPECT_FALSE(CopyDIBToClipboard(c.dib, c.crop, c.max, FALSE)) << c.name;
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << c.name;
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << c.name;
    }
}

TEST_F(ClipboardCopyTest, CropKeepsPaletteAndRefusesSubBytePixels)
{
    RGBQUAD table[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    CDIBPtr indexed = factory->GetDIB(4, 4, 8, 2, table, nullptr, false, 0);
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 4; ++x)
            indexed->GetRow(y)[x] = BYTE((x + y) & 1);
    CDIBPtr part = CropBuffer(indexed, RECT{1, 1, 3, 2});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetColorCount(), 2);
    EXPECT_EQ(part->GetColorTable()[1].rgbRed, 6);
    EXPECT_EQ(part->GetWidth(), 2);
    EXPECT_EQ(part->GetHeight(), 1);

    CDIBPtr bits = factory->GetDIB(8, 8, 1, 2, table, nullptr, false, 0);
    EXPECT_FALSE(CropBuffer(bits, RECT{0, 0, 4, 4}));
}
