#include "ImagingUiTestSupport.h"
#include "imaging/tests/DibTestSupport.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/gdi/Palettes.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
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

}  // namespace
