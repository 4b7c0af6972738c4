#include "common/diagnostics/OsVersion.h"
#include "common/diagnostics/SystemErrorText.h"
#include "common/diagnostics/SystemProbes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zvk::diagnostics::FeatureIsAvailable;
using zvk::diagnostics::VersionIsAtLeast;

constexpr OsVersionRecord kWindows7{6, 1, 7601, VER_PLATFORM_WIN32_NT};
constexpr OsVersionRecord kWindows10{10, 0, 19045, VER_PLATFORM_WIN32_NT};
constexpr OsVersionRecord kWindows2000{5, 0, 2195, VER_PLATFORM_WIN32_NT};
constexpr OsVersionRecord kWindowsXP{5, 1, 2600, VER_PLATFORM_WIN32_NT};

TEST(OsVersion, VersionComparison)
{
    EXPECT_FALSE(VersionIsAtLeast(kWindows7, 6, 2));
    EXPECT_TRUE(VersionIsAtLeast(kWindows10, 6, 2));
    EXPECT_TRUE(VersionIsAtLeast(kWindows7, 6, 1));
    EXPECT_TRUE(VersionIsAtLeast(kWindows7, 5, 9));
    EXPECT_TRUE(zvk::diagnostics::IsXPOrLaterVersion(kWindowsXP));
    EXPECT_FALSE(zvk::diagnostics::IsXPOrLaterVersion(kWindows2000));
    EXPECT_TRUE(zvk::diagnostics::Is2000Version(kWindows2000));
    EXPECT_FALSE(zvk::diagnostics::Is2000Version(kWindows7));
}

TEST(OsVersion, FeatureNumbersMapToVersions)
{
    struct Case {
        OsVersionRecord version;
        int feature;
        bool available;
    };
    const Case cases[] = {
        {kWindows2000, 0, true},  {kWindows2000, 5, true},  {kWindows2000, 6, false},
        {kWindowsXP, 6, true},    {kWindowsXP, 7, false},   {kWindows7, 9, true},
        {kWindows7, 10, false},   {kWindows10, 12, true},   {kWindows10, 13, false},
        {kWindows10, -1, false},  {kWindows10, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeatureIsAvailable(c.version, c.feature), c.available)
            << c.version.majorVersion << "." << c.version.minorVersion << " feature " << c.feature;
    }
}

TEST(OsVersion, TheProgramSeesTheNewestCompatibleVersion)
{
    EXPECT_EQ(GetPlatformId(), VER_PLATFORM_WIN32_NT);
    EXPECT_TRUE(IsWinXPOrLater());
    EXPECT_FALSE(IsWin2000());
    EXPECT_TRUE(IsOsVersionAtLeast(10, 0));
    EXPECT_TRUE(IsWindows4OrLater());
    EXPECT_TRUE(IsOsFeatureAvailable(0));
    EXPECT_TRUE(IsOsFeatureAvailable(12));
    EXPECT_FALSE(IsOsFeatureAvailable(13));
}

TEST(SystemProbes, CharsetAndAllocation)
{
    EXPECT_EQ(GetUserCharset(), ANSI_CHARSET);
    EXPECT_EQ(zvk::diagnostics::CharsetOfCodePage(1251), 204);
    EXPECT_EQ(zvk::diagnostics::CharsetOfCodePage(65001), ANSI_CHARSET);
    EXPECT_TRUE(CanAllocate(1 << 20));
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer treats an impossible request as an error of its own.
    EXPECT_FALSE(CanAllocate(static_cast<std::size_t>(-1) / 2));
#endif
}

TEST(SystemErrorText, KnownErrorsHaveTextUnknownOnesNone)
{
    std::wstring text;
    ASSERT_TRUE(zvk::diagnostics::GetSystemErrorText(0, text));
    EXPECT_EQ(text, L"The operation completed successfully.\r\n");
    EXPECT_TRUE(zvk::diagnostics::GetSystemErrorText(5, text));
    EXPECT_FALSE(zvk::diagnostics::GetSystemErrorText(0xDEADBEEF, text));
}

}  // namespace
