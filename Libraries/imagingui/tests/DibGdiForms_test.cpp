#include "ImagingUiTestSupport.h"
#include "imaging/tests/DibTestSupport.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Palettes.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imagingui/gdi/DibGdiForms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class DibGdiFormsTest : public FactoryTest {
protected:
    CDIBPtr Patterned(LONG width, LONG height, int bits, int colors = 0, const RGBQUAD* table = nullptr)
    {
        CDIBPtr dib = factory->GetDIB(width, height, bits, colors, table, nullptr, false, 0);
        FillPattern(dib, 1);
        return dib;
    }
};

TEST_F(DibGdiFormsTest, BuffersRoundTripThroughSectionsAndPackedBitmaps)
{
    std::vector<RGBQUAD> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{BYTE(i), BYTE(i / 2), BYTE(255 - i), 0};
    for (const CDIBPtr& source : {Patterned(5, 3, 24), Patterned(3, 2, 32), Patterned(7, 2, 8, 256, table.data())}) {
        SCOPED_TRACE(source->GetBitCount());
        HBITMAP bitmap = CreateHBITMAP(source);
        ASSERT_TRUE(bitmap);
        HGLOBAL block = HBitmapToPackedDIB(bitmap);
        ASSERT_TRUE(block);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(block));
        EXPECT_EQ(header->biCompression, BI_RGB);
        EXPECT_EQ(GlobalSize(block), 40 + 4 * header->biClrUsed + source->GetPackedImageBytes());
        GlobalUnlock(block);
        CDIBPtr packed = factory->CreateFromHGLOBAL(block, true);
        GlobalFree(block);
        ASSERT_TRUE(packed);
        EXPECT_TRUE(SameRows(source, packed));

        CDIBPtr back = CreateDIBFromHBITMAP(bitmap);
        ASSERT_TRUE(back);
        EXPECT_TRUE(SameRows(source, back));
        EXPECT_EQ(back->GetColorCount(), source->GetColorCount());
        // The buffer took the bitmap over.
        EXPECT_EQ(GetObjectType(bitmap), 0u);
    }
}

TEST_F(DibGdiFormsTest, FormatsGdiCannotTakeAndMissingBitmapsGiveNothing)
{
    CDIBPtr grey16 = factory->GetDIB(4, 4, 16, 0, nullptr, nullptr, true, 0);
    EXPECT_EQ(CreateHBITMAP(grey16), nullptr);
    EXPECT_EQ(CreateHBITMAP(CDIBPtr()), nullptr);
    EXPECT_EQ(HBitmapToPackedDIB(nullptr), nullptr);
    factory->ClearAllocationFailed();
    EXPECT_FALSE(CreateDIBFromHBITMAP(nullptr));
    EXPECT_TRUE(factory->HasAllocationFailed());
}

TEST_F(DibGdiFormsTest, APaletteCopiesTheColourTableThroughTheGamma)
{
    const RGBQUAD table[2] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
    CDIBPtr dib = factory->GetDIB(2, 2, 8, 2, table, nullptr, false, 0);
    HPALETTE plain = CreateDIBPalette(dib, 1.0);
    ASSERT_TRUE(plain);
    PALETTEENTRY entries[2] = {};
    ASSERT_EQ(GetPaletteEntries(plain, 0, 2, entries), 2u);
    EXPECT_EQ(entries[1].peRed, 50);
    EXPECT_EQ(entries[1].peGreen, 100);
    EXPECT_EQ(entries[1].peBlue, 200);
    HPALETTE brighter = CreateDIBPalette(dib, 2.2);
    ASSERT_TRUE(brighter);
    ASSERT_EQ(GetPaletteEntries(brighter, 0, 2, entries), 2u);
    EXPECT_NE(entries[0].peRed, 30);
    DeleteObject(plain);
    DeleteObject(brighter);
    EXPECT_EQ(CreateDIBPalette(factory->GetDIB(2, 2, 24, 0, nullptr, nullptr, false, 0), 1.0), nullptr);
}

// Index = blue level x 48 + green level x 6 + red level, each level j of L
// at ((L - 1) / 2 + 255 j) / (L - 1); flags 0.
TEST(HalftonePaletteTest, HoldsTheFiveByEightBySixCubeBlueOutermost)
{
    auto level = [](int j, int levels) { return ((levels - 1) / 2 + 255 * j) / (levels - 1); };
    HPALETTE palette = CreateHalftonePalette(1.0);
    ASSERT_TRUE(palette);
    ASSERT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 240u);
    PALETTEENTRY entries[240] = {};
    ASSERT_EQ(GetPaletteEntries(palette, 0, 240, entries), 240u);
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 8; ++g)
            for (int r = 0; r < 6; ++r) {
                const PALETTEENTRY& e = entries[b * 48 + g * 6 + r];
                SCOPED_TRACE(b * 48 + g * 6 + r);
                EXPECT_EQ(e.peBlue, level(b, 5));
                EXPECT_EQ(e.peGreen, level(g, 8));
                EXPECT_EQ(e.peRed, level(r, 6));
                EXPECT_EQ(e.peFlags, 0);
            }

    // Another gamma maps every entry through the same table as a colour
    // table's palette: the ends stay, the middle moves.
    HPALETTE brighter = CreateHalftonePalette(2.2);
    ASSERT_TRUE(brighter);
    PALETTEENTRY mapped[240] = {};
    ASSERT_EQ(GetPaletteEntries(brighter, 0, 240, mapped), 240u);
    EXPECT_EQ(mapped[0].peRed, 0);
    EXPECT_EQ(mapped[239].peBlue, 255);
    GammaTable table;
    table.Build(2.2);
    for (int i = 0; i < 240; ++i) {
        BYTE quad[4] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
        table.ApplyToQuads(quad, 1);
        ASSERT_EQ(mapped[i].peBlue, quad[0]) << i;
        ASSERT_EQ(mapped[i].peGreen, quad[1]) << i;
        ASSERT_EQ(mapped[i].peRed, quad[2]) << i;
    }
    EXPECT_NE(mapped[48 * 2].peBlue, entries[48 * 2].peBlue);
    DeleteObject(palette);
    DeleteObject(brighter);
}

}  // namespace
