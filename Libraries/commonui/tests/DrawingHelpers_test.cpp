#include "commonui/drawing/DrawingHelpers.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

HBITMAP MakeDib(int bits, void** pixels)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 1, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

} // namespace

TEST(DrawingHelpers, ColoursAndPaletteSizes)
{
    EXPECT_EQ(LightenColor(RGB(0, 0, 0), 0.5), RGB(128, 128, 128));
    EXPECT_EQ(LightenColor(RGB(10, 20, 30), 0), RGB(10, 20, 30));
    EXPECT_EQ(LightenColor(RGB(10, 20, 30), 1.5), RGB(10, 20, 30));
    EXPECT_EQ(LightenColor(0xFF000000u | RGB(0, 0, 0), 1.0), RGB(255, 255, 255));

    BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), 1, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_EQ(GetDibPaletteSize(&info), 1024);
    info.biClrUsed = 0x10005; // only the low 16 bits count
    EXPECT_EQ(GetDibPaletteSize(&info), 20);
    info.biClrUsed = 0;
    info.biBitCount = 24;
    EXPECT_EQ(GetDibPaletteSize(&info), 0);
    const BYTE core[12] = {12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 4, 0};
    EXPECT_EQ(GetDibPaletteSize(core), 48);

    RECT out{};
    const RECT reversed{10, 20, 5, 2};
    NormalizeRect(&out, &reversed);
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.top, 2);
    EXPECT_EQ(out.right, 10);
    EXPECT_EQ(out.bottom, 20);
    RECT clipped{30, 30, -5, 4};
    NormalizeAndClipRect(&out, &clipped, 0, 0, 20, 10);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.top, 4);
    EXPECT_EQ(out.right, 20);
    EXPECT_EQ(out.bottom, 10);
}

TEST(DrawingHelpers, PremultiplyOnlyThirtyTwoBitSections)
{
    TestApplication();
    void* pixels = nullptr;
    HBITMAP dib = MakeDib(32, &pixels);
    ASSERT_NE(dib, nullptr);
    auto* p = static_cast<BYTE*>(pixels);
    const BYTE before[8] = {200, 100, 50, 128, 255, 255, 255, 0};
    std::memcpy(p, before, 8);
    EXPECT_TRUE(PremultiplyAlpha(dib));
    const BYTE after[8] = {100, 50, 25, 128, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(p, after, 8), 0);
    DeleteObject(dib);

    HBITMAP rgb = MakeDib(24, &pixels);
    ASSERT_NE(rgb, nullptr);
    std::memset(pixels, 77, 6);
    EXPECT_FALSE(PremultiplyAlpha(rgb));
    EXPECT_EQ(static_cast<BYTE*>(pixels)[0], 77);
    DeleteObject(rgb);

    EXPECT_GE(GetScreenBitsPerPixel(), 0);
    EXPECT_LE(GetScreenBitsPerPixel(), 24);
}
