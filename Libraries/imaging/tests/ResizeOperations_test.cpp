#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/operations/FitDIBIntoFrame.h"
#include "imaging/operations/ResizeDIB.h"
#include "imaging/pixels/Samples16.h"
#include "imaging/tests/DibTestSupport.h"

#include <gtest/gtest.h>

using ResizeOperationsTest = DibFactoryTest;

namespace {

INT CancelAtOnce(void*, DWORD, DWORD) { return 0; }

} // namespace

// Nearest rows are MulDiv(t, source height, height) and nearest columns
// those of the row scaler; a target larger either way resamples instead.
TEST_F(ResizeOperationsTest, ScaleDIBPicksNearestPixelsOrResamples)
{
    CDIBPtr source = factory->CreateGrey8(6, 4, nullptr);
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 6; ++x)
            source->GetRow(y)[x] = static_cast<BYTE>(10 * y + x);
    CDIBPtr nearest = ScaleDIB(source, 3, 2, 3, nullptr, nullptr, 5, 0);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->GetPixelFormat(), PixelFormatGrey8);
    // Rows 0 and 2; columns max(0, ceil(i x 6 / 3) - 1) = 0, 1, 3.
    const BYTE expected[2][3] = {{0, 1, 3}, {20, 21, 23}};
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 3; ++x)
            EXPECT_EQ(nearest->GetRow(y)[x], expected[y][x]) << x << ", " << y;
    EXPECT_FALSE(ScaleDIB(source, 3, 2, 3, CancelAtOnce, nullptr, 5, 0));

    CDIBPtr wider = ScaleDIB(source, 9, 2, 3, nullptr, nullptr, 1, 0);
    CDIBPtr resampled = ResampleDIB(source, 9, 2, 1);
    ASSERT_TRUE(wider);
    ASSERT_TRUE(resampled);
    EXPECT_TRUE(SameRows(wider, resampled));
    EXPECT_FALSE(ScaleDIB(source, 3, 2, 0, nullptr, nullptr, 5, 0));  // the area shrink is not there yet
    EXPECT_FALSE(ScaleDIB(source, 0, 2, 2, nullptr, nullptr, 5, 0));

    CDIBPtr resized = ResizeDIB(source, 3, 2, 0);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->GetBitCount(), 24);
    EXPECT_EQ(resized->GetWidth(), 3);
}

// The frame's format follows the picture and the background; the picture
// lands with its top-left corner at the placement's (left, top), rows
// counted from the top, clipped to the frame.
TEST_F(ResizeOperationsTest, FitDIBIntoFramePlacesThePictureOnTheBackground)
{
    CDIBPtr grey = factory->CreateGrey8(2, 2, nullptr);
    for (LONG y = 0; y < 2; ++y)
        std::memset(grey->GetRow(y), 200, 2);
    struct Case {
        const char* name;
        DWORD background;
        int format;
    } cases[] = {
        {"grey on red", 0x0000FF, PixelFormatRGB24},
        {"grey on grey", 0x404040, PixelFormatGrey8},
    };
    const RECT placement{1, 0, 2, 1};  // 2 x 2 at column 1, top row 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDIBPtr frame = FitDIBIntoFrame(grey, 4, 3, placement, c.background, 0);
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->GetPixelFormat(), c.format);
        for (LONG top = 0; top < 3; ++top)
            for (LONG x = 0; x < 4; ++x) {
                const BYTE* p = frame->GetRow(2 - top) + x * (frame->GetBitCount() / 8);
                const bool inside = x >= 1 && x <= 2 && top <= 1;
                if (c.format == PixelFormatGrey8) {
                    EXPECT_EQ(p[0], inside ? 200 : 0x40) << x << ", " << top;
                } else {
                    EXPECT_EQ(p[0], inside ? 200 : 0) << x << ", " << top;
                    EXPECT_EQ(p[2], inside ? 200 : 255) << x << ", " << top;
                }
            }
    }

    // Grey16 backgrounds take the red byte x 256; a placement reaching out
    // of the frame is clipped.
    CDIBPtr deep = factory->GetDIB(2, 2, 16, 0, nullptr, nullptr, true, 0);
    ASSERT_TRUE(deep);
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 2; ++x)
            Store16(deep->GetRow(y) + 2 * x, 50000);
    CDIBPtr frame = FitDIBIntoFrame(deep, 3, 3, RECT{-1, 2, 0, 3}, 0x101010, 0);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetPixelFormat(), PixelFormatGrey16);
    EXPECT_EQ(Load16(frame->GetRow(0)), 50000);      // column 0, top row 2
    EXPECT_EQ(Load16(frame->GetRow(0) + 2), 0x1000); // column 1: background
    EXPECT_EQ(Load16(frame->GetRow(2)), 0x1000);

    EXPECT_FALSE(FitDIBIntoFrame(grey, 4, 3, RECT{2, 0, 1, 1}, 0, 0));
    EXPECT_FALSE(FitDIBIntoFrame(CDIBPtr(), 4, 3, placement, 0, 0));
}
