#include "TestSupport.h"

#include "framework/afx/CImageList.h"

#include <gtest/gtest.h>

TEST(CImageList, OwnsItsListUntilDetached)
{
    TestApplication();
    Watchdog watchdog;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 32, 16));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 32, 16, RGB(200, 0, 0));
    memory.FillSolidRect(16, 0, 16, 16, RGB(0, 0, 200));
    memory.FillSolidRect(0, 0, 2, 2, RGB(255, 0, 255));
    memory.SelectObject(old);

    HIMAGELIST kept = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
        EXPECT_FALSE(list.Create(16, 16, ILC_COLOR32, 0, 4)); // already has one
        EXPECT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), 0);
        EXPECT_EQ(list.GetImageCount(), 2);

        CBitmap canvas;
        ASSERT_TRUE(canvas.CreateCompatibleBitmap(nullptr, 20, 20));
        old = memory.SelectObject(&canvas);
        memory.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
        ASSERT_TRUE(list.Draw(&memory, 0, POINT{2, 2}, ILD_TRANSPARENT));
        EXPECT_EQ(memory.GetPixel(2, 2), RGB(255, 255, 255)); // masked corner
        EXPECT_EQ(memory.GetPixel(10, 10), RGB(200, 0, 0));
        ASSERT_TRUE(list.Draw(&memory, 1, POINT{2, 2}, ILD_TRANSPARENT));
        EXPECT_EQ(memory.GetPixel(2, 2), RGB(0, 0, 200));
        memory.SelectObject(old);

        CImageList copy;
        ASSERT_TRUE(copy.Create(&list));
        kept = copy.Detach();
    }
    // The detached list outlived its object; the other one was destroyed.
    EXPECT_EQ(ImageList_GetImageCount(kept), 2);
    CImageList again;
    ASSERT_TRUE(again.Attach(kept));
    EXPECT_TRUE(again.DeleteImageList());
    EXPECT_EQ(again.m_hImageList, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(kept), 0);
}
