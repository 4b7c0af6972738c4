#include "TestSupport.h"

#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Icons, TheBestSizeOfAGroupIsChosenAndDrawnWithTransparency)
{
    TestApplication();
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    ResourceBytes group = FindResourceBytes(module, MAKEINTRESOURCEW(5), RT_GROUP_ICON);
    ASSERT_TRUE(group);
    const int small = LookupIconIdFromDirectoryEx(group.data, TRUE, 16, 16, 0);
    const int large = LookupIconIdFromDirectoryEx(group.data, TRUE, 32, 32, 0);
    EXPECT_NE(small, large);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group.data, TRUE, 20, 20, 0), large); // the smallest larger one

    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(5), IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(icon);
    const QImage image = IconImage(icon);
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // the transparent corner
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::blue)); // the 16-pixel image is blue

    // Drawn over white: the transparent corner keeps the background.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 16, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);

    HICON big = LoadIconW(module, MAKEINTRESOURCEW(5));
    ASSERT_TRUE(big);
    EXPECT_EQ(IconImage(big).width(), 32);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    DestroyIcon(big);
    EXPECT_EQ(CreateIconFromResourceEx(group.data, 4, TRUE, 0x30000, 0, 0, 0), nullptr);
    FreeResourceModule(module);
}

// A stored group that counts more entries than it holds is never walked.
TEST(Icons, AGroupMustHoldEveryEntryItCounts)
{
    std::vector<BYTE> group = {0, 0, 1, 0, 2, 0};  // header: an icon group of two entries
    EXPECT_FALSE(IconDirectoryFits(group.data(), group.size()));
    group.resize(6 + 14);
    EXPECT_FALSE(IconDirectoryFits(group.data(), group.size()));
    group.resize(6 + 2 * 14);
    EXPECT_TRUE(IconDirectoryFits(group.data(), group.size()));
    EXPECT_FALSE(IconDirectoryFits(group.data(), 5));
    EXPECT_FALSE(IconDirectoryFits(nullptr, 100));
}
