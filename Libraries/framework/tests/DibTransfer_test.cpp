#include "TestSupport.h"

#include "framework/gdi/DibTransfer.h"

#include <gtest/gtest.h>

#include <cstring>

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
