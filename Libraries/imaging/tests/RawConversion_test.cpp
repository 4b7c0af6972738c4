#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DibMemory.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/RawConversion.h"
#include "imaging/tests/DibTestSupport.h"

#include <array>
#include <vector>

using RawConversionTest = DibFactoryTest;

namespace {

CDIBPtr RGB24(CDIBFactory& factory, LONG width, LONG height, std::initializer_list<std::array<int, 3>> colours)
{
    CDIBPtr dib = factory.GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    const std::vector<std::array<int, 3>> list(colours);
    for (LONG y = 0; y < height; ++y) {
        std::memset(dib->GetRow(y), 0, dib->GetStride());
        for (LONG x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                dib->GetRow(y)[3 * x + c] = static_cast<BYTE>(list[static_cast<size_t>(x) % list.size()][c]);
    }
    return dib;
}

} // namespace

TEST_F(RawConversionTest, EqualDeepCodesHandBackTheInputs)
{
    const CDIBPtr dib = RGB24(*factory, 3, 2, {{1, 2, 3}});
    BYTE* header = nullptr;
    BYTE* pixels = nullptr;
    ASSERT_TRUE(ConvertRawDIBFormat(0x28, dib->GetHeader(), dib->GetPixels(), 0x28, &header, &pixels, nullptr, nullptr,
                                    nullptr, 0));
    EXPECT_EQ(header, reinterpret_cast<BYTE*>(dib->GetHeader()));
    EXPECT_EQ(pixels, dib->GetPixels());
    EXPECT_FALSE(ConvertRawDIBFormat(0x28, dib->GetHeader(), dib->GetPixels(), 0x128, &header, &pixels, nullptr,
                                     nullptr, nullptr, 0));
    EXPECT_EQ(header, nullptr);
    // A source whose header disagrees with its code is refused, never read.
    EXPECT_FALSE(ConvertRawDIBFormat(0x88, dib->GetHeader(), dib->GetPixels(), 0x48, &header, &pixels, nullptr,
                                     nullptr, nullptr, 0));
}

TEST_F(RawConversionTest, WeightedGreys)
{
    const CDIBPtr colours = RGB24(*factory, 2, 1, {{255, 255, 255}, {0, 0, 255}});
    const CDIBPtr grey = ConvertDIBFormat(colours, 0x48);
    EXPECT_EQ(grey->GetRow(0)[0], 255);
    EXPECT_EQ(grey->GetRow(0)[1], 76);
    CDIBPtr rgb555 = factory->GetDIB(1, 1, 16, 0, nullptr, nullptr, false, 0);
    const WORD white = 0x7FFF;
    std::memcpy(rgb555->GetRow(0), &white, 2);
    EXPECT_EQ(ConvertDIBFormat(rgb555, 0x48)->GetRow(0)[0], 248);
}

TEST_F(RawConversionTest, Palette4FromThreeColoursHasThreeCellCentres)
{
    const CDIBPtr dib = RGB24(*factory, 6, 4, {{10, 0, 0}, {0, 100, 0}, {0, 0, 200}});
    const CDIBPtr palette = ConvertDIBFormat(dib, 0x84);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->GetHeader()->biClrUsed, 3u);
    bool found = false;
    for (int i = 0; i < 3; ++i)
        found = found || (palette->GetColorTable()[i].rgbBlue == 12 && palette->GetColorTable()[i].rgbRed == 4);
    EXPECT_TRUE(found);
    // Palette1 from colours is black and white, which reads as Grey1.
    EXPECT_EQ(ConvertDIBFormat(dib, 0x81)->GetPixelFormat(), 0x41);
}

TEST_F(RawConversionTest, Grey4FromOddGrey1TakesTheFollowingBit)
{
    CDIBPtr grey1 = factory->GetDIB(3, 1, 1, 0, nullptr, nullptr, false, 0);
    grey1->GetRow(0)[0] = 0x50;  // pixels 0, 1, 0, then a set bit beyond the row
    const CDIBPtr grey4 = ConvertDIBFormat(grey1, 0x44);
    ASSERT_TRUE(grey4);
    EXPECT_EQ(grey4->GetRow(0)[0], 0x01);
    EXPECT_EQ(grey4->GetRow(0)[1], 0x01);
    EXPECT_EQ(grey4->GetColorCount(), 2);
}

TEST_F(RawConversionTest, RGB555OutputShowsTheOrderedPattern)
{
    const CDIBPtr grey = RGB24(*factory, 8, 8, {{128, 128, 128}});
    const CDIBPtr words = ConvertDIBFormat(grey, 0x25);
    ASSERT_TRUE(words);
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 8; ++x) {
            WORD w;
            std::memcpy(&w, words->GetRow(y) + 2 * x, 2);
            EXPECT_EQ(w & 31, y == 7 && x == 0 ? 17 : 16) << x << "," << y;
        }
}

TEST_F(RawConversionTest, TwoPassProgressAndCancellation)
{
    const CDIBPtr dib = RGB24(*factory, 4, 3, {{10, 0, 0}, {0, 100, 0}});
    std::vector<std::pair<DWORD, DWORD>> calls;
    auto record = [](void* context, DWORD done, DWORD total) -> INT {
        static_cast<std::vector<std::pair<DWORD, DWORD>>*>(context)->emplace_back(done, total);
        return 1;
    };
    ASSERT_TRUE(ConvertDIBFormat(dib, 0x88, record, &calls));
    const std::vector<std::pair<DWORD, DWORD>> expected = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
    EXPECT_EQ(calls, expected);
    auto stopInSecondPass = [](void*, DWORD done, DWORD) -> INT { return done < 4; };
    EXPECT_FALSE(ConvertDIBFormat(dib, 0x88, stopInSecondPass, nullptr));
    // A 64-bit raw result is what its header says.
    BYTE* header = nullptr;
    BYTE* pixels = nullptr;
    ASSERT_TRUE(ConvertRawDIBFormat(0x28, dib->GetHeader(), dib->GetPixels(), 0x30, &header, &pixels, nullptr, nullptr,
                                    nullptr, 0));
    EXPECT_EQ(reinterpret_cast<BITMAPINFOHEADER*>(header)->biBitCount, 64);
    WORD red;
    std::memcpy(&red, pixels + 8 + 2, 2);
    EXPECT_EQ(red, 100 * 256);
    FreeDibArray(header);
    FreeDibArray(pixels);
}
