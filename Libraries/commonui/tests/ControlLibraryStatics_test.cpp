#include "commonui/controls/ControlLibraryStatics.h"

#include "framework/tests/TestSupport.h"

#include <gtest/gtest.h>

TEST(ControlLibraryStatics, CurrentSystemValues)
{
    EXPECT_EQ(MenuOsVersionClass, 1);
    EXPECT_EQ(WheelHookThreshold, 2);
    EXPECT_TRUE(MenuImageIds.IsEmpty());
    EXPECT_TRUE(MenuSubmenus.IsEmpty());
    EXPECT_EQ(MenuImageList.GetSafeHandle(), nullptr);
}

// The menu code fills the list and leaves it to be freed at exit, after
// the tables it lives in are still there.
TEST(ControlLibraryStatics, MenuImageListHoldsImagesUntilExit)
{
    TestApplication();
    if (!MenuImageList.GetSafeHandle()) {
        ASSERT_TRUE(MenuImageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4));
    }
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 32, 16));
    const int first = MenuImageList.Add(&bitmap, RGB(255, 0, 255));
    ASSERT_GE(first, 0);
    MenuImageIds.Add(100);
    MenuImageIds.Add(100);
    EXPECT_EQ(MenuImageList.GetImageCount(), static_cast<int>(MenuImageIds.GetSize()));
}
