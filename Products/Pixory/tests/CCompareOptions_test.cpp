#include "app/options/CCompareOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"
#include "app/options/OptionsDpi.h"

#include <gtest/gtest.h>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

class CCompareOptionsTest : public ::testing::Test {
protected:
    ~CCompareOptionsTest() override { OptionsDpi::Set(96, 96); }

    OptionsTestRegistry m_registry;
};

TEST_F(CCompareOptionsTest, TheFieldTextsDefaultToFourPlaceholdersAndAStoredEmptyTextStays)
{
    OptionsTestRegistry::WriteString(L"ThumbMetaDataFields", L"");
    CCompareOptions options(kProductKey);
    const std::wstring expected =
        L"<EXIF:Date Picture Taken><EXIF:Exposure Time><EXIF:F-Number><EXIF:ISO Speed Ratings>";
    EXPECT_EQ(CCompareOptions::DefaultMetaDataFields(), expected);
    EXPECT_EQ(options.ImageMetaDataFields, expected);
    EXPECT_EQ(options.PropPanelMetaDataFields, expected);
    EXPECT_EQ(options.ThumbMetaDataFields, L"");
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"ImageMetaDataFields").bytes, OptionsTestRegistry::StringBytes(expected));
}

TEST_F(CCompareOptionsTest, TheWindowIsStoredIn96DpiUnits)
{
    OptionsDpi::Set(144, 144);
    OptionsTestRegistry::WriteDword(L"IC_WindowLeft", 100);
    OptionsTestRegistry::WriteDword(L"IC_WindowBottom", 30);
    CCompareOptions options(kProductKey);
    EXPECT_EQ(options.WindowLeft, 150);
    EXPECT_EQ(options.WindowBottom, 45);
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"IC_WindowLeft").bytes, OptionsTestRegistry::DwordBytes(100));
    EXPECT_EQ(OptionsTestRegistry::Read(L"IC_WindowBottom").bytes, OptionsTestRegistry::DwordBytes(30));
}

TEST_F(CCompareOptionsTest, ResetAllLeavesTheCompareValues)
{
    COptions store(kProductKey);
    store.GetCompareOptions().GetGuard()->CompareZoomMode = 1;
    store.ResetAll();
    EXPECT_EQ(store.GetCompareOptions().GetGuard()->CompareZoomMode, 1);
}

}  // namespace
