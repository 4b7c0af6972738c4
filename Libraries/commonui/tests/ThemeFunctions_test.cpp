#include "commonui/theme/ThemeFunctions.h"

#include <gtest/gtest.h>

TEST(ThemeFunctions, WithoutTheLibraryCallersDrawPlainly)
{
    EXPECT_FALSE(ThemeLibraryAvailable());
    EXPECT_FALSE(ThemeIsAppThemed());
    CThemeData theme(nullptr, L"BUTTON;TAB");
    EXPECT_EQ(theme.GetHandle(), nullptr);
    EXPECT_FALSE(theme.Open(nullptr, L"WINDOW"));
    theme.Close();
    theme.Close(); // nothing held: nothing happens
    const RECT r{0, 0, 1, 1};
    EXPECT_EQ(ThemeDrawBackground(theme, nullptr, 1, 1, &r, nullptr), kThemeCallFailed);
    EXPECT_EQ(ThemeDrawParentBackground(nullptr, nullptr, &r), kThemeCallFailed);
    EXPECT_EQ(ThemeSetWindowTheme(nullptr, L"", L""), kThemeCallFailed);
    EXPECT_EQ(ThemeEnableDialogTexture(nullptr, 6), kThemeCallFailed);
}
