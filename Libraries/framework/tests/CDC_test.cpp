#include "TestSupport.h"

#include "framework/afx/CDC.h"

#include <gtest/gtest.h>

TEST(CDC, MemoryDrawingAndObjectSelection)
{
    TestApplication();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(dc, 8, 6));
    CBitmap* previous = dc.SelectObject(&bitmap);
    ASSERT_NE(previous, nullptr);
    BITMAP info{};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 8);

    dc.SetBkColor(RGB(7, 7, 7));
    dc.FillSolidRect(0, 0, 8, 6, RGB(255, 255, 255));
    dc.Draw3dRect(1, 1, 5, 4, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));  // top-left edge
    EXPECT_EQ(dc.GetPixel(5, 4), RGB(0, 0, 255));  // bottom-right corner
    EXPECT_EQ(dc.GetPixel(3, 2), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(6, 1), RGB(255, 255, 255)); // right edges exclusive
    EXPECT_EQ(dc.GetBkColor(), RGB(7, 7, 7)); // filling leaves the background colour as it was
    dc.SelectObject(previous);
}

TEST(CGdiObject, OwnedHandlesAreDeletedTemporariesAreNot)
{
    TestApplication();
    HGDIOBJ handle = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        handle = pen.m_hObject;
        EXPECT_EQ(GetObjectType(handle), OBJ_PEN);
        CPen* temporary = CPen::FromHandle(static_cast<HPEN>(handle));
        EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(handle)), temporary);
        CGdiObject::DeleteTempMap();
        EXPECT_EQ(GetObjectType(handle), OBJ_PEN); // the temporary left it alone
    }
    EXPECT_EQ(GetObjectType(handle), 0u);

    CBrush brush(RGB(9, 9, 9));
    HGDIOBJ kept = brush.Detach();
    EXPECT_EQ(brush.m_hObject, nullptr);
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH);
    DeleteObject(kept);

    CGdiObject stock;
    ASSERT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
    EXPECT_TRUE(stock.DeleteObject());
    EXPECT_NE(GetObjectType(GetStockObject(WHITE_BRUSH)), 0u);
}
