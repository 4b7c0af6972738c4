#include "ImagingUiTestSupport.h"
#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imagingui/clipboard/PasteImageFromClipboard.h"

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

}  // namespace
