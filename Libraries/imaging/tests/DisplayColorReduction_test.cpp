#include "imaging/buffer/DIB.h"
#include "imaging/quantise/DisplayColorReduction.h"
#include "imaging/tests/DibTestSupport.h"

#include <set>

namespace {

int screenBits = 32;
int ReadScreen() { return screenBits; }

class DisplayColorReductionTest : public DibFactoryTest {
protected:
    void SetUp() override
    {
        DibFactoryTest::SetUp();
        SetScreenBitsPerPixelReader(ReadScreen);
    }
    void TearDown() override
    {
        SetScreenBitsPerPixelReader(nullptr);
        DibFactoryTest::TearDown();
    }
    // A colourful RGB24 ramp.
    CDIBPtr Ramp(int bits = 24)
    {
        CDIBPtr dib = factory->GetDIB(64, 8, bits, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < 8; ++y)
            for (LONG x = 0; x < 64; ++x) {
                BYTE* p = dib->GetRow(y) + (bits / 8) * x;
                p[0] = static_cast<BYTE>(x * 4);
                p[1] = static_cast<BYTE>(y * 32);
                p[2] = static_cast<BYTE>(255 - x * 4);
                if (bits == 32)
                    p[3] = 255;
            }
        return dib;
    }
};

} // namespace

TEST_F(DisplayColorReductionTest, ScreenDepthDecides)
{
    const CDIBPtr rgb = Ramp();
    screenBits = 32;
    EXPECT_TRUE(ConvertDIBForDisplay(rgb, false) == rgb);

    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{static_cast<BYTE>(i), 0, static_cast<BYTE>(255 - i), 0};
    const CDIBPtr palette = factory->GetDIB(16, 2, 8, 256, table, nullptr, false, 0);
    screenBits = 8;
    EXPECT_TRUE(ConvertDIBForDisplay(palette, false) == palette);
    const CDIBPtr cube = ConvertDIBForDisplay(palette, true);
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->GetHeader()->biClrUsed, 240u);

    const CDIBPtr fixed = ConvertDIBForDisplay(rgb, true);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->GetBitCount(), 8);
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 64; ++x)
            EXPECT_LT(fixed->GetRow(y)[x], 216);  // 236 colours make the 6 x 6 x 6 cube

    screenBits = 16;
    const CDIBPtr words = ConvertDIBForDisplay(Ramp(32), false);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->GetPixelFormat(), PixelFormatRGB555);
    EXPECT_TRUE(ConvertDIBForDisplay(words, false) == words);
}

TEST_F(DisplayColorReductionTest, OptimisedPaletteStopsAt236)
{
    const CDIBPtr reduced = ReduceColorsForDisplay(Ramp(), 3, 8, 240);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->GetHeader()->biClrUsed, 240u);
    std::set<int> used;
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 64; ++x)
            used.insert(reduced->GetRow(y)[x]);
    EXPECT_LE(*used.rbegin(), 235);
    EXPECT_GT(used.size(), 100u);
}

TEST_F(DisplayColorReductionTest, RefusedRequests)
{
    const RGBQUAD table[2] = {};
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 1, 8, 16, table));
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 2, 16, 0, table));
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 0, 8, 1));
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 0, 8, 257));
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 0, 16, 5));
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 0, 24, 0));
    EXPECT_FALSE(ReduceColorsForDisplay(Ramp(), 4, 8, 240));  // no such mode: nothing left unwritten
    // Mode 1 to 16 bits of mid grey shows the ordered pattern.
    CDIBPtr grey = factory->GetDIB(8, 8, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 8; ++y)
        std::memset(grey->GetRow(y), 128, grey->GetStride());
    const CDIBPtr words = ReduceColorsForDisplay(grey, 1, 16, 0);
    ASSERT_TRUE(words);
    WORD w;
    std::memcpy(&w, words->GetRow(7), 2);
    EXPECT_EQ(w & 31, 17);
    std::memcpy(&w, words->GetRow(6), 2);
    EXPECT_EQ(w & 31, 16);

    RGBQUAD colors[240];
    GetHalftoneColors(1.0, colors);
    EXPECT_EQ(colors[239].rgbRed, 255);
    GetHalftoneColors(2.2, colors);
    EXPECT_GT(colors[1].rgbRed, 51);
}
