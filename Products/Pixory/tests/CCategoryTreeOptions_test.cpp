#include "app/options/CCategoryTreeOptions.h"

#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;
using Bytes = std::vector<BYTE>;

class CCategoryTreeOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CCategoryTreeOptionsTest, TheCommonlyUsedBlockIsReadOnlyWithASizeAndSavedAsIs)
{
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, L"CommonlyUsedSizeBytes", REG_BINARY, {1, 2, 3});
    {
        CCategoryTreeOptions options(kProductKey);
        EXPECT_TRUE(options.CommonlyUsedSizeBytes.empty());
        EXPECT_EQ(options.CommonlyUsedSize, 0);
    }
    OptionsTestRegistry::WriteDword(L"CommonlyUsedSize", 3);
    {
        CCategoryTreeOptions options(kProductKey);
        EXPECT_EQ(options.CommonlyUsedSizeBytes, (Bytes{1, 2, 3}));
        options.CommonlyUsedSizeBytes = {9, 8};
        options.CommonlyUsedSize = 2;
        options.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"CommonlyUsedSizeBytes").bytes, (Bytes{9, 8}));
    // A size value without its block loads as no block.
    OptionsTestRegistry fresh;
    OptionsTestRegistry::WriteDword(L"CommonlyUsedSize", 40);
    CCategoryTreeOptions options(kProductKey);
    EXPECT_EQ(options.CommonlyUsedSize, 0);
    options.Save();
    EXPECT_FALSE(OptionsTestRegistry::Read(L"CommonlyUsedSizeBytes").present);
}

TEST_F(CCategoryTreeOptionsTest, ResetRestoresTheLocationAndKeepsTheMatchSwitches)
{
    CCategoryTreeOptions options(kProductKey);
    const std::wstring location = options.CategoryBurnImageLocation;
    EXPECT_EQ(location, (m_registry.Home().Home() / ".config").wstring() + L"/Zvk Systems/Pixory");
    options.CategoryBurnImageLocation = L"/elsewhere";
    options.CategoryTreeMatchAll = 1;
    options.CommonlyUsedSizeBytes = {1};
    options.CategoryShowIcons = 0;
    options.Reset();
    EXPECT_EQ(options.CategoryBurnImageLocation, location);
    EXPECT_EQ(options.CategoryTreeMatchAll, 1);
    EXPECT_EQ(options.CommonlyUsedSizeBytes.size(), 1u);
    EXPECT_EQ(options.CategoryShowIcons, 1);
}

}  // namespace
