#include "ImagingUiTestSupport.h"
#include "TestCanvas.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "imagingui/draw/ZoomedDrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bottom-up 24-bit DIB section of one row: red, green, blue.
struct Source {
    Source()
    {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* raw = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
        const BYTE pixels[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
        std::copy(pixels, pixels + 9, static_cast<BYTE*>(raw));
    }
    ~Source() { DeleteObject(bitmap); }
    HBITMAP bitmap;
};

ZoomedDrawArea Area(int x, int y, int w, int h)
{
    ZoomedDrawArea area;
    area.x = x, area.y = y, area.width = w, area.height = h;
    area.sourceWidth = 3, area.sourceHeight = 1, area.bottomUp = TRUE;
    return area;
}

} // namespace

using ZoomedDrawingTest = FactoryTest;

TEST_F(ZoomedDrawingTest, NearestRepeatsPixelsIntoTheTargetRectangle)
{
    Canvas canvas(9, 3);
    Source source;
    ASSERT_EQ(DrawNearest(canvas.dc, Area(1, 1, 7, 1), source.bitmap, ZoomedDrawWarning{}, nullptr, nullptr), 1);
    std::vector<DWORD> row;
    for (int x = 0; x < 9; ++x)
        row.push_back(canvas.At(x, 1));
    EXPECT_EQ(row, (std::vector<DWORD>{0x808080, 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF,
                                       0x0000FF, 0x808080}));
    EXPECT_EQ(canvas.At(1, 0), 0x808080u);

    // The tone table and the warning reach the drawn pixels.
    BYTE invert[256];
    for (int i = 0; i < 256; ++i)
        invert[i] = static_cast<BYTE>(255 - i);
    ASSERT_EQ(DrawZoomedIn(canvas.dc, Area(0, 0, 6, 2), source.bitmap, invert, nullptr), 2);
    EXPECT_EQ(canvas.At(0, 0), 0x00FFFFu);
}

TEST_F(ZoomedDrawingTest, ZoomingOutCanHandTheBlockToTheCaller)
{
    Canvas canvas(4, 4);
    Source source;
    ZoomedBlock block;
    ZoomedDrawWarning warning;
    warning.highlightWarning = TRUE;
    ASSERT_EQ(DrawZoomedOut(canvas.dc, Area(0, 0, 3, 1), source.bitmap, warning, nullptr, nullptr, &block), 1);
    EXPECT_EQ(block.header.biWidth, 3);
    EXPECT_EQ(block.header.biHeight, -1);
    ASSERT_GE(block.rows.size(), 9u);
    // One bright channel pulls each pixel a third of the way to red.
    EXPECT_EQ(block.rows[2], 255);
    EXPECT_EQ(canvas.At(2, 0), 0x5500AAu);  // blue (0, 0, 255) -> red 85, blue 170
}

TEST_F(ZoomedDrawingTest, NothingIsDrawnForBadArguments)
{
    Canvas canvas(4, 4);
    Source source;
    EXPECT_EQ(DrawZoomedIn(canvas.dc, Area(0, 0, 4, 4), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(DrawZoomedIn(canvas.dc, Area(0, 0, 0, 4), source.bitmap, nullptr, nullptr), 0);
    ZoomedDrawArea negative = Area(0, 0, 4, 4);
    negative.sourceHeight = -1;
    EXPECT_EQ(DrawNearest(canvas.dc, negative, source.bitmap, ZoomedDrawWarning{}, nullptr, nullptr), 0);
    BITMAPINFOHEADER palette{sizeof(BITMAPINFOHEADER), 3, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE indices[4] = {0, 1, 2, 0};
    EXPECT_EQ(DrawNearestBits(canvas.dc, Area(0, 0, 4, 4), &palette, indices, nullptr, ZoomedDrawWarning{}, nullptr,
                              nullptr),
              0)
        << "a palette bitmap needs a colour table";
    EXPECT_EQ(canvas.At(0, 0), 0x808080u);
}
