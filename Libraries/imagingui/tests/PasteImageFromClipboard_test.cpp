#include "ImagingUiTestSupport.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/EnhMetafile.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imagingui/clipboard/PasteImageFromClipboard.h"
#include "imagingui/draw/RenderMetafile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> PackedDib(DWORD headerSize, LONG width, WORD bits, const std::vector<DWORD>& masks,
                            const std::vector<BYTE>& rows)
{
    std::vector<BYTE> bytes(headerSize);
    BITMAPINFOHEADER h{headerSize, width, 1, 1, bits, BI_BITFIELDS, 0, 0, 0, 0, 0};
    std::memcpy(bytes.data(), &h, sizeof h);
    // Masks follow a plain header and are fields of the longer ones.
    if (headerSize == sizeof h)
        bytes.resize(headerSize + 4 * masks.size());
    std::memcpy(bytes.data() + sizeof h, masks.data(), 4 * masks.size());
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

void PutOnClipboard(UINT format, const std::vector<BYTE>& bytes)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(SetClipboardData(format, block));
    CloseClipboard();
}

class PasteImageFromClipboardTest : public FactoryTest {
protected:
    void TearDown() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        FactoryTest::TearDown();
    }
};

TEST_F(PasteImageFromClipboardTest, A565BitmapBecomesRGB555WithEachChannelMasked)
{
    // Pure red, pure green, green at half, pure blue, white.
    const std::vector<WORD> pixels = {0xF800, 0x07E0, 0x0400, 0x001F, 0xFFFF, 0};
    std::vector<BYTE> rows(pixels.size() * 2);
    std::memcpy(rows.data(), pixels.data(), rows.size());
    PutOnClipboard(CF_DIB, PackedDib(40, 5, 16, {0xF800, 0x07E0, 0x001F}, rows));
    CDIBPtr dib = PasteImageFromClipboard(true);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetPixelFormat(), PixelFormatRGB555);
    const auto* out = reinterpret_cast<const WORD*>(dib->GetRow(0));
    EXPECT_EQ(out[0], 0x7C00);
    EXPECT_EQ(out[1], 0x03E0);  // green's top five bits, no red bits mixed in
    EXPECT_EQ(out[2], 0x0200);
    EXPECT_EQ(out[3], 0x001F);
    EXPECT_EQ(out[4], 0x7FFF);
    // The clipboard was closed again.
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
}

TEST_F(PasteImageFromClipboardTest, AVersion5BitmapWithItsOwnByteOrderIsReadThroughItsMasks)
{
    // Bytes red, green, blue, alpha in memory.
    const std::vector<BYTE> rows = {10, 20, 30, 40, 200, 150, 100, 255};
    PutOnClipboard(CF_DIB, PackedDib(124, 2, 32, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, rows));
    CDIBPtr dib = PasteImageFromClipboard(true);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetPixelFormat(), PixelFormatRGBA32);
    const BYTE* out = dib->GetRow(0);
    EXPECT_EQ(std::vector<BYTE>(out, out + 8), (std::vector<BYTE>{30, 20, 10, 40, 100, 150, 200, 255}));
}

TEST_F(PasteImageFromClipboardTest, NoBitmapOrADamagedOneGivesNothing)
{
    PutOnClipboard(CF_UNICODETEXT, {'a', 0, 0, 0});
    EXPECT_FALSE(PasteImageFromClipboard(true));
    // Rows promised by the header but missing from the block.
    std::vector<BYTE> damaged = PackedDib(40, 50, 16, {0xF800, 0x07E0, 0x001F}, {1, 2});
    PutOnClipboard(CF_DIB, damaged);
    EXPECT_FALSE(PasteImageFromClipboard(true));
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
}

// A metafile whose frame starts at the origin and whose drawing starts away
// from it: the picture keeps the empty part, reaching to the bounds' right
// and bottom, at the screen's resolution; a bitmap beside it wins.
TEST_F(PasteImageFromClipboardTest, AMetafileIsDrawnFromTheOriginToItsBounds)
{
    const RECT frame{0, 0, 15 * 2540 / 96, 9 * 2540 / 96};
    HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    ASSERT_TRUE(recording);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(recording, red);
    SelectObject(recording, GetStockObject(NULL_PEN));
    Rectangle(recording, 5, 3, 16, 10);  // x 5 ... 14, y 3 ... 8; bounds right 15, bottom 9
    HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    DeleteObject(red);
    ASSERT_TRUE(metafile);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_ENHMETAFILE, metafile));
    CloseClipboard();

    CDIBPtr pasted = PasteImageFromClipboard(true);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->GetBitCount(), 24);
    ASSERT_EQ(pasted->GetWidth(), 15);
    ASSERT_EQ(pasted->GetHeight(), 9);
    int misplaced = 0;
    for (LONG y = 0; y < 9; ++y)
        for (LONG x = 0; x < 15; ++x) {
            const BYTE* p = pasted->GetRow(8 - y) + 3 * x;  // memory rows run bottom up
            const bool isRed = p[2] == 255 && p[1] == 0 && p[0] == 0;
            // Edges may fall either way after the frame's rounding to millimetres.
            const bool edge = x == 4 || x == 5 || y == 2 || y == 3;
            if (!edge && isRed != (x >= 5 && y >= 3))
                ++misplaced;
        }
    EXPECT_EQ(misplaced, 0);

    std::vector<BYTE> dib = PackedDib(40, 1, 16, {0xF800, 0x07E0, 0x001F}, {0xFF, 0xFF, 0, 0});
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    ASSERT_TRUE(SetClipboardData(CF_DIB, block));
    CloseClipboard();
    CDIBPtr preferred = PasteImageFromClipboard(true);
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->GetBitCount(), 16);
}

// The frame stretched over a rectangle 10 pixels larger than the image:
// the right half of a 20 x 10 frame starts at column 15 and its bottom
// half falls below the image.
TEST_F(PasteImageFromClipboardTest, ARenderedFrameReachesTenPixelsPastTheImage)
{
    const RECT frame{0, 0, 20 * 2540 / 96, 10 * 2540 / 96};
    HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    ASSERT_TRUE(recording);
    SelectObject(recording, GetStockObject(BLACK_BRUSH));
    SelectObject(recording, GetStockObject(NULL_PEN));
    Rectangle(recording, 10, 0, 21, 6);  // the top right quarter
    Rectangle(recording, 0, 5, 11, 11);  // the bottom left quarter
    HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    ASSERT_TRUE(metafile);
    CDIBPtr image = RenderMetafile(metafile, 20, 10, RGB(0, 0, 255));
    DeleteEnhMetaFile(metafile);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetBitCount(), 24);
    for (LONG y = 0; y < 10; ++y)
        for (LONG x = 0; x < 20; ++x) {
            if (x == 14 || x == 15)
                continue;  // the scaled edge
            const BYTE* p = image->GetRow(y) + 3 * x;
            const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            const bool blue = p[0] == 255 && p[1] == 0 && p[2] == 0;
            ASSERT_TRUE(x >= 15 ? black : blue) << x << ", " << y;
        }
    EXPECT_FALSE(RenderMetafile(nullptr, 0, 10, 0));
}

}  // namespace
