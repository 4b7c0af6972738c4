#include "ImagingUiTestSupport.h"
#include "TestCanvas.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imagingui/draw/DrawDIBToDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using DrawDIBToDCTest = FactoryTest;

// Canvas colours are 0x00RRGGBB.
const std::vector<std::pair<DWORD, char>> kLegend = {
    {0x808080, '.'}, {0xFF0000, 'R'}, {0x00FF00, 'G'}, {0x0000FF, 'B'}, {0xFFFFFF, 'W'}};

// A 3 x 2 picture: top row red, green, blue; bottom row white, red, red.
// Rows are bottom-up in memory, so the top row is memory row 1.
void PaintRGB24(const CDIBPtr& dib)
{
    const BYTE top[] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    const BYTE bottom[] = {255, 255, 255, 0, 0, 255, 0, 0, 255};
    std::memcpy(dib->GetRow(1), top, sizeof top);
    std::memcpy(dib->GetRow(0), bottom, sizeof bottom);
}

TEST_F(DrawDIBToDCTest, AtItsOwnSizeAndStretchedTheBufferMatchesTheGoldenPicture)
{
    CDIBPtr dib = factory->GetDIB(3, 2, 24, 0, nullptr, nullptr, false, 0);
    PaintRGB24(dib);
    Canvas canvas(8, 5);
    ASSERT_TRUE(DrawDIBToDC(dib, canvas.dc, RECT{1, 1, 4, 3}, 0, nullptr));
    EXPECT_EQ(canvas.Picture(kLegend, 5), "........\n"
                                          ".RGB....\n"
                                          ".WRR....\n"
                                          "........\n"
                                          "........\n");
    ASSERT_TRUE(DrawDIBToDC(dib, canvas.dc, RECT{2, 1, 8, 5}, COLORONCOLOR, nullptr));
    EXPECT_EQ(canvas.Picture(kLegend, 5), "........\n"
                                          ".RRRGGBB\n"
                                          ".WRRGGBB\n"
                                          "..WWRRRR\n"
                                          "..WWRRRR\n");
}

TEST_F(DrawDIBToDCTest, APaletteBufferIsDrawnThroughItsColourTable)
{
    const RGBQUAD table[2] = {{255, 0, 0, 0}, {255, 255, 255, 0}};  // blue, white
    CDIBPtr dib = factory->GetDIB(2, 1, 8, 2, table, nullptr, false, 0);
    dib->GetRow(0)[0] = 1;
    dib->GetRow(0)[1] = 0;
    Canvas canvas(4, 1);
    ASSERT_TRUE(DrawDIBToDC(dib, canvas.dc, RECT{0, 0, 4, 1}, COLORONCOLOR, nullptr));
    EXPECT_EQ(canvas.Picture(kLegend, 1), "WWBB\n");
}

TEST_F(DrawDIBToDCTest, NothingIsDrawnWithoutABufferOrForAMixedScaling)
{
    Canvas canvas(4, 4);
    EXPECT_FALSE(DrawDIBToDC(CDIBPtr(), canvas.dc, RECT{0, 0, 2, 2}, 0, nullptr));
    CDIBPtr dib = factory->GetDIB(3, 2, 24, 0, nullptr, nullptr, false, 0);
    PaintRGB24(dib);
    // Wider but shorter: neither an enlargement nor a reduction.
    EXPECT_FALSE(DrawDIBScaledToDC(dib, canvas.dc, RECT{0, 0, 4, 1}));
    EXPECT_EQ(canvas.Picture(kLegend, 4), "....\n....\n....\n....\n");
    EXPECT_TRUE(DrawDIBScaledToDC(dib, canvas.dc, RECT{0, 0, 3, 2}));
    EXPECT_EQ(canvas.Picture(kLegend, 2), "RGB.\nWRR.\n");
}

TEST_F(DrawDIBToDCTest, DeepGreyAndTranslucentBuffersAreReducedBeforeTheyAreDrawn)
{
    // RGBA32: an opaque red pixel and a transparent one, drawn over blue.
    CDIBPtr rgba = factory->GetDIB(2, 1, 32, 0, nullptr, nullptr, false, 0);
    const BYTE rgbaRow[] = {0, 0, 255, 255, 0, 255, 0, 0};
    std::memcpy(rgba->GetRow(0), rgbaRow, sizeof rgbaRow);
    const COLORREF blue = 0x00FF0000;  // 0x00BBGGRR
    Canvas canvas(4, 1);
    ASSERT_TRUE(DrawDIBToDC(rgba, canvas.dc, RECT{0, 0, 2, 1}, 0, &blue));
    EXPECT_EQ(canvas.Picture(kLegend, 1), "RB..\n");

    // Grey16 at full scale: white, then stretched to twice its width.
    CDIBPtr grey = factory->GetDIB(2, 1, 16, 0, nullptr, nullptr, true, 0);
    ASSERT_TRUE(grey);
    const WORD greyRow[] = {0xFFFF, 0xFFFF};
    std::memcpy(grey->GetRow(0), greyRow, sizeof greyRow);
    ASSERT_TRUE(DrawDIBToDC(grey, canvas.dc, RECT{0, 0, 4, 1}, COLORONCOLOR, nullptr));
    EXPECT_EQ(canvas.Picture(kLegend, 1), "WWWW\n");

    // RGB64 (red first, unlike the 8-bit formats), stretched: 16-bit red
    // reduces to 8-bit red.
    CDIBPtr deep = factory->GetDIB(1, 1, 64, 0, nullptr, nullptr, false, 0);
    ASSERT_TRUE(deep);
    const WORD deepRow[] = {0xFFFF, 0, 0, 0xFFFF};
    std::memcpy(deep->GetRow(0), deepRow, sizeof deepRow);
    ASSERT_TRUE(DrawDIBToDC(deep, canvas.dc, RECT{0, 0, 4, 1}, COLORONCOLOR, nullptr));
    EXPECT_EQ(canvas.Picture(kLegend, 1), "RRRR\n");
}

}  // namespace
