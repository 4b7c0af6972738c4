// Themed parts drawn by the visual manager through the visual-style calls.
#include "commonui/theme/ThemeFunctions.h"

#include "framework/gdi/DeviceContext.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A 32-bit memory surface filled with one colour.
struct Surface {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    Surface(int w, int h) : bitmap(CreateCompatibleBitmap(dc, w, h)), old(SelectObject(dc, bitmap))
    {
        const RECT all{0, 0, w, h};
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &all, magenta);
        DeleteObject(magenta);
    }
    ~Surface()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

} // namespace

TEST(ThemeFunctions, PaintedClassesOpenAndOthersDrawPlainly)
{
    TestApplication();
    EXPECT_TRUE(ThemeLibraryAvailable());
    EXPECT_TRUE(ThemeIsAppThemed());
    CThemeData theme(nullptr, L"Explorer::TreeView;button");
    EXPECT_NE(theme.GetHandle(), nullptr); // the second name, case aside
    CThemeData none(nullptr, L"WINDOW;TREEVIEW");
    EXPECT_EQ(none.GetHandle(), nullptr);
    EXPECT_FALSE(none.Open(nullptr, nullptr));
    none.Close();

    Surface s(80, 30);
    const RECT r{0, 0, 40, 30};
    const RECT clipped{40, 0, 80, 30};
    EXPECT_EQ(ThemeDrawBackground(none, s.dc, 1, 1, &r, nullptr), kThemeCallFailed);
    EXPECT_EQ(ThemeDrawBackground(theme, s.dc, 1, 1, &r, nullptr), kResultOk);
    const COLORREF normal = GetPixel(s.dc, 20, 15);
    EXPECT_NE(normal, RGB(255, 0, 255));
    // Pressed looks different; the clip keeps the second button to its half.
    const RECT both{0, 0, 80, 30};
    EXPECT_EQ(ThemeDrawBackground(theme, s.dc, 1, 3, &both, &clipped), kResultOk);
    EXPECT_EQ(GetPixel(s.dc, 20, 15), normal);
    EXPECT_NE(GetPixel(s.dc, 60, 15), normal);
    // Parts and states the class does not have are refused.
    EXPECT_EQ(ThemeDrawBackground(theme, s.dc, 99, 1, &r, nullptr), kThemeCallFailed);
    EXPECT_EQ(ThemeDrawBackground(theme, s.dc, 1, 6, &r, nullptr), kThemeCallFailed);
    EXPECT_EQ(ThemeDrawBackground(theme, nullptr, 1, 1, &r, nullptr), kResultInvalidArg);

    EXPECT_EQ(ThemeDrawParentBackground(nullptr, s.dc, &r), kThemeCallFailed);
    EXPECT_EQ(ThemeSetWindowTheme(nullptr, L"", L""), kResultOk);
    EXPECT_EQ(ThemeEnableDialogTexture(nullptr, 6), kResultOk);
}
