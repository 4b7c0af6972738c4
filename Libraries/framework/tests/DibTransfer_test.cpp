#include "TestSupport.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Dib {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    BYTE* bits;
    Dib(int w, int h, bool bottomUp = false)
    {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, bottomUp ? h : -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* raw = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
        bits = static_cast<BYTE*>(raw);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Dib()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

} // namespace

TEST(DibTransfer, AlphaBlendUsesPremultipliedSourceAndBlendsDestinationAlpha)
{
    Dib src(1, 1), dst(1, 1);
    const BYTE half[4] = {0, 0, 128, 128}; // premultiplied red at 50%: B, G, R, A
    std::memcpy(src.bits, half, 4);
    const BYTE white[4] = {255, 255, 255, 255};
    std::memcpy(dst.bits, white, 4);
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    EXPECT_NEAR(dst.bits[2], 255, 1); // red: 128 + 255 * (1 - 0.5)
    EXPECT_NEAR(dst.bits[1], 127, 1);
    EXPECT_EQ(dst.bits[3], 255);
    // Constant alpha alone over a transparent destination.
    std::memset(dst.bits, 0, 4);
    const BYTE opaqueBlue[4] = {255, 0, 0, 255};
    std::memcpy(src.bits, opaqueBlue, 4);
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA}));
    EXPECT_NEAR(dst.bits[0], 128, 1);
    EXPECT_NEAR(dst.bits[3], 128, 1);
}

TEST(DibTransfer, GradientRectanglesStepEveryColumn)
{
    Dib d(4, 1);
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {4, 1, 0xFF00, 0xFF00, 0xFF00, 0}};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(d.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    const int expected[4] = {0, 63, 127, 191};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetRValue(GetPixel(d.dc, x, 0)), expected[x]) << x;
    EXPECT_EQ(d.bits[3], 0); // alpha left 0
    GRADIENT_RECT bad{0, 7};
    EXPECT_FALSE(GradientFill(d.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

TEST(DibTransfer, DibBitsRoundTripThroughDevices)
{
    // A 2x2 bottom-up 24-bit DIB in caller memory: memory row 0 is the bottom.
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    BYTE pixels[16] = {};
    pixels[0] = 0xFF;      // bottom-left blue
    pixels[8 + 5] = 0xFF;  // top-right red
    Dib d(2, 2);
    ASSERT_EQ(StretchDIBits(d.dc, 0, 0, 2, 2, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(d.dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(d.dc, 1, 0), RGB(255, 0, 0));
    // The source rectangle of a bottom-up DIB counts from its bottom row.
    Dib one(1, 1);
    ASSERT_EQ(StretchDIBits(one.dc, 0, 0, 1, 1, 0, 0, 1, 1, pixels, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(GetPixel(one.dc, 0, 0), RGB(0, 0, 255));

    BITMAPINFO out{};
    out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(GetDIBits(d.dc, d.bitmap, 0, 2, nullptr, &out, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out.bmiHeader.biWidth, 2);
    out.bmiHeader.biBitCount = 24;
    out.bmiHeader.biHeight = 2; // bottom-up
    BYTE back[16] = {};
    ASSERT_EQ(GetDIBits(d.dc, d.bitmap, 0, 2, back, &out, DIB_RGB_COLORS), 2);
    EXPECT_EQ(std::memcmp(back, pixels, sizeof back), 0);
}

// Bitmaps wider than a 32-bit Qt image can hold are refused when made:
// they used to be created (a 24-bit row's size even wrapped to a few bytes)
// and crashed the first read of their pixels.
TEST(DibTransfer, BitmapsTooWideToDrawAreRefused)
{
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
    BITMAPINFOHEADER wide{sizeof(BITMAPINFOHEADER), 67108864, -1, 1, 4, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(info.data(), &wide, sizeof wide);
    void* bits = reinterpret_cast<void*>(1);
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(bits, nullptr);
    if (bitmap) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        GetPixel(dc, 0, 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }

    // 1431655766 pixels of 24 bits: the row's byte count wraps to 4.
    BITMAPINFOHEADER wrapped{sizeof(BITMAPINFOHEADER), 1431655766, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> packed(sizeof wrapped + 4);
    std::memcpy(packed.data(), &wrapped, sizeof wrapped);
    HBITMAP fromFile = CreateBitmapFromPackedDib(packed.data(), packed.size());
    EXPECT_EQ(fromFile, nullptr);
    if (fromFile) {
        BITMAPINFO out{};
        out.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1431655766, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        BYTE row[16] = {};
        GetDIBits(nullptr, fromFile, 0, 1, row, &out, DIB_RGB_COLORS);
        DeleteObject(fromFile);
    }
    // The widest bitmap that can be drawn is still made.
    BITMAPINFOHEADER widest{sizeof(BITMAPINFOHEADER), 67108863, -1, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(info.data(), &widest, sizeof widest);
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
}

// Blending a bitmap onto an overlapping part of itself reads the source
// pixels as they were.
TEST(DibTransfer, AlphaBlendWithinOneBitmap)
{
    Dib d(1, 4);
    for (int y = 0; y < 4; ++y) {
        BYTE* px = d.bits + y * 4;
        px[0] = px[1] = 0;
        px[2] = static_cast<BYTE>(10 * (y + 1));
        px[3] = 255;
    }
    ASSERT_TRUE(AlphaBlend(d.dc, 0, 1, 1, 3, d.dc, 0, 0, 1, 3, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    const int expected[4] = {10, 10, 20, 30};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(d.bits[y * 4 + 2], expected[y]) << y;
}

// Negative source extents of StretchDIBits count back from the origin and
// mirror like StretchBlt's; an empty source draws nothing.
TEST(DibTransfer, StretchDIBitsMirrorsAndRefusesEmptySources)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE row[12] = {0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0}; // red 10, 20, 30
    Dib d(3, 1);
    auto reds = [&] {
        return std::vector<int>{d.bits[2], d.bits[6], d.bits[10]};
    };
    ASSERT_EQ(StretchDIBits(d.dc, 0, 0, 3, 1, 3, 0, -3, 1, row, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(reds(), (std::vector<int>{30, 20, 10}));
    ASSERT_EQ(StretchDIBits(d.dc, 3, 0, -3, 1, 0, 0, 3, 1, row, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(reds(), (std::vector<int>{30, 20, 10}));
    ASSERT_EQ(StretchDIBits(d.dc, 0, 0, 3, 1, 0, 0, 3, 1, row, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(reds(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(StretchDIBits(d.dc, 0, 0, 3, 1, 0, 0, 0, 1, row, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(reds(), (std::vector<int>{10, 20, 30}));
}

// Caller DIBs of 4 bits and of 16 bits with 5-6-5 masks are drawn through
// their colour table and masks.
TEST(DibTransfer, StretchDIBitsReadsFourBitAndFiveSixFiveDibs)
{
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
    BITMAPINFOHEADER four{sizeof(BITMAPINFOHEADER), 3, -1, 1, 4, BI_RGB, 0, 0, 0, 2, 0}; // two colours used
    std::memcpy(info.data(), &four, sizeof four);
    const RGBQUAD colors[2] = {{0, 0, 200, 0}, {0, 100, 0, 0}}; // red, green
    std::memcpy(info.data() + sizeof four, colors, sizeof colors);
    const BYTE nibbles[4] = {0x01, 0x00, 0, 0}; // indices 0, 1, 0
    Dib d(3, 1);
    ASSERT_EQ(StretchDIBits(d.dc, 0, 0, 3, 1, 0, 0, 3, 1, nibbles, reinterpret_cast<BITMAPINFO*>(info.data()),
                            DIB_RGB_COLORS, SRCCOPY),
              1);
    EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(d.dc, 1, 0), RGB(0, 100, 0));
    EXPECT_EQ(GetPixel(d.dc, 2, 0), RGB(200, 0, 0));

    BITMAPINFOHEADER sixteen{sizeof(BITMAPINFOHEADER), 2, -1, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0};
    std::memcpy(info.data(), &sixteen, sizeof sixteen);
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(info.data() + sizeof sixteen, masks, sizeof masks);
    const WORD pixels[2] = {0x07E0, 0xF800}; // pure green, pure red
    ASSERT_EQ(StretchDIBits(d.dc, 0, 0, 2, 1, 0, 0, 2, 1, pixels, reinterpret_cast<BITMAPINFO*>(info.data()),
                            DIB_RGB_COLORS, SRCCOPY),
              1);
    EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(d.dc, 1, 0), RGB(255, 0, 0));
}
