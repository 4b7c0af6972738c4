#include "imaging/filters/gamma/Gamma.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/gamma/GammaParams.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imaging/tests/DibTestSupport.h"

#include <cmath>
#include <set>

TEST(GammaTableTest, GammaOneIsNotQuiteTheIdentity)
{
    GammaTable table;
    EXPECT_EQ(table.GetGamma(), 1.0);
    const std::set<int> lower8 = {33, 37, 41, 45, 49, 53, 57, 61, 66, 74, 82, 90,
                                  98, 106, 114, 122, 132, 148, 164, 180, 196, 212, 228, 244};
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table.Map8(static_cast<BYTE>(i)), lower8.count(i) ? i - 1 : i) << i;
    const std::set<int> lower5 = {9, 13, 18, 26};
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(table.Map5(static_cast<WORD>(i)), lower5.count(i) ? i - 1 : i) << i;
}

TEST(GammaTableTest, EdgeValuesAndRebuilds)
{
    GammaTable table;
    table.Build(2.2);
    const int in[] = {0, 1, 2, 64, 128, 192, 254, 255};
    const int out[] = {0, 20, 28, 136, 186, 224, 254, 255};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(table.Map8(static_cast<BYTE>(in[i])), out[i]) << in[i];
    for (double gamma : {0.1, 0.45, 1.8, 2.2, 10.0}) {
        table.Build(gamma);
        EXPECT_EQ(table.Map8(0), 0) << gamma;
        EXPECT_EQ(table.Map8(255), 255) << gamma;
        EXPECT_EQ(table.Map5(0), 0) << gamma;
        EXPECT_EQ(table.Map5(31), 31) << gamma;
    }
    GammaTable one, zero, negative;
    zero.Build(0);
    negative.Build(-2.0);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(zero.Map8(static_cast<BYTE>(i)), one.Map8(static_cast<BYTE>(i)));
        EXPECT_EQ(negative.Map8(static_cast<BYTE>(i)), one.Map8(static_cast<BYTE>(i)));
    }

    BYTE quads[8] = {64, 128, 192, 7, 0, 255, 1, 200};
    table.Build(2.2);
    table.ApplyToQuads(quads, 2);
    EXPECT_EQ(quads[0], 136);
    EXPECT_EQ(quads[3], 7) << "the fourth byte is left";
    EXPECT_EQ(quads[6], 20);
    const WORD pixels[2] = {0xFFFF, 0x0421};
    WORD mapped[2];
    table.Apply555(pixels, mapped, 2);
    EXPECT_EQ(mapped[0], 0x7FFF) << "bit 15 comes out clear";
    EXPECT_EQ(mapped[1], table.Map5(1) << 10 | table.Map5(1) << 5 | table.Map5(1));
}

using GammaFilterTest = DibFactoryTest;

TEST_F(GammaFilterTest, MapsDirectPixelsAndColourTables)
{
    CGammaParams params;
    params.Gamma = 2.2;
    GammaTable table;
    table.Build(2.2);

    CDIBPtr rgb = factory->GetDIB(5, 3, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(rgb);
    CDIBPtr result;
    CGamma gamma;
    ASSERT_TRUE(gamma.Run(result, rgb, params));
    for (LONG y = 0; y < 3; ++y)
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(result->GetRow(y)[x], table.Map8(rgb->GetRow(y)[x]));

    const RGBQUAD two[2] = {{64, 128, 192, 9}, {255, 0, 1, 0}};
    CDIBPtr indexed = factory->GetDIB(9, 2, 1, 2, two, nullptr, false, 0);
    FillPattern(indexed);
    params.ColorTable = {0x09C08040u, 0x000100FFu};
    ASSERT_TRUE(gamma.Run(result, indexed, params));
    EXPECT_TRUE(SameRows(result, indexed)) << "indices are kept";
    EXPECT_EQ(result->GetColorTable()[0].rgbBlue, 136);
    EXPECT_EQ(result->GetColorTable()[0].rgbRed, 224);
    EXPECT_EQ(result->GetColorTable()[0].rgbReserved, 9);
    EXPECT_EQ(result->GetColorTable()[1].rgbRed, 20);

    CDIBPtr rgb555 = factory->GetDIB(2, 1, 16, 0, nullptr, nullptr, false, 0);
    const WORD white[2] = {0xFFFF, 0xFFFF};
    std::memcpy(rgb555->GetRow(0), white, 4);
    ASSERT_TRUE(gamma.Run(result, rgb555, params));
    EXPECT_EQ(reinterpret_cast<const WORD*>(result->GetRow(0))[1], 0x7FFF);
}

TEST_F(GammaFilterTest, RefusesWhatItCannotMap)
{
    CGammaParams params;
    params.Gamma = 2.2;
    CDIBPtr result;
    CGamma gamma;
    EXPECT_FALSE(gamma.Run(result, CDIBPtr(), params));
    CDIBPtr deep = factory->GetDIB(2, 2, 64, 0, nullptr, nullptr, false, 0);
    params.AutoConvert = 0;
    EXPECT_FALSE(gamma.Run(result, deep, params));
    EXPECT_FALSE(result);
}

TEST(GammaParamsTest, EqualityAndClones)
{
    CGammaParams a, b;
    a.Gamma = b.Gamma = 2.2;
    a.ColorTable = b.ColorTable = {1, 2, 3};
    EXPECT_TRUE(a.IsEqual(b));
    std::unique_ptr<CFilterParams> clone(a.Clone());
    EXPECT_TRUE(clone->IsEqual(a));
    b.Gamma = std::nextafter(2.2, 3.0);
    EXPECT_FALSE(a.IsEqual(b));
    b.Gamma = 2.2;
    b.ColorTable.push_back(4);
    EXPECT_FALSE(a.IsEqual(b));
    CFilterParams base;
    EXPECT_FALSE(a.IsEqual(base));
    b = a;
    b.AllowThreads = 0;
    EXPECT_FALSE(a.IsEqual(b));
}
