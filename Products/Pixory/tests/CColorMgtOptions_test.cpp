#include "app/options/CColorMgtOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"
#include "imaging/colour/ColorProfilePath.h"
#include "app/options/DataManagerColorOptions.h"
#include "app/options/LockedColorOptionsAccess.h"
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

int g_handOvers = 0;
void CountHandOver() { ++g_handOvers; }

// Whether the file carries the profile signature of a colour profile.
bool IsColorProfile(const std::wstring& path)
{
    std::ifstream file(WideToUtf8(path), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes.size() > 128 && bytes.compare(36, 4, "acsp") == 0;
}

const IColorManagementOptions* HeldByDataManager()
{
    const IColorManagementOptions* held = nullptr;
    UseDataManagerColorOptions([&](IColorManagementOptions& options) { held = &options; });
    return held;
}

class CColorMgtOptionsTest : public ::testing::Test {
protected:
    CColorMgtOptionsTest() { SetDataManagerColorOptionsListener(&CountHandOver); }
    ~CColorMgtOptionsTest() override { SetDataManagerColorOptionsListener(nullptr); }

    OptionsTestRegistry m_registry;
};

TEST_F(CColorMgtOptionsTest, TheDefaultProfileNameResolvesToAnSrgbProfileThatExists)
{
    const std::wstring path = GetColorProfilePath(kSrgbProfileName);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(IsColorProfile(path));
    // Made once, then found.
    EXPECT_EQ(GetColorProfilePath(kSrgbProfileName), path);
    EXPECT_EQ(GetColorProfilePath(L"Not There.icc"), L"");
    for (const wchar_t* name : {L"", L"..", L"../sRGB Color Space Profile.icm", L"icc/x.icm"})
        EXPECT_EQ(GetColorProfilePath(name), L"") << WideToUtf8(name);
}

TEST_F(CColorMgtOptionsTest, AnEmptyKeyGivesTheSrgbProfilesAndTheSwitches)
{
    CColorMgtOptions options(kProductKey);
    const std::wstring srgb = GetColorProfilePath(kSrgbProfileName);
    EXPECT_EQ(options.GetInputProfile(), srgb);
    EXPECT_EQ(options.GetProofProfile(), srgb);
    EXPECT_EQ(options.IsEnabled(), 1);
    EXPECT_EQ(options.IsPreviewEnabled(), 1);
    EXPECT_EQ(options.IsProofEnabled(), 0);
    EXPECT_EQ(options.GetProofIntent(), 1);
    EXPECT_EQ(options.GetEngine(), 0);
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"ColorMgt-InputProfile").bytes, OptionsTestRegistry::StringBytes(srgb));
}

TEST_F(CColorMgtOptionsTest, AStoredEmptyProfileStaysEmptyAndPreviewNeedsBothSwitches)
{
    OptionsTestRegistry::WriteString(L"ColorMgt-InputProfile", L"");
    OptionsTestRegistry::WriteDword(L"ColorMgt-Enabled", 0);
    CColorMgtOptions options(kProductKey);
    EXPECT_EQ(options.GetInputProfile(), L"");
    EXPECT_FALSE(options.IsPreviewActive());
    EXPECT_EQ(options.IsPreviewEnabled(), 1);
    options.SetEnabled(1);
    EXPECT_TRUE(options.IsPreviewActive());
}

TEST_F(CColorMgtOptionsTest, ResetWritesTheDefaultsAtOnce)
{
    OptionsTestRegistry::WriteDword(L"ColorMgt-Proof", 1);
    OptionsTestRegistry::WriteString(L"ColorMgt-ProofProfile", L"/x/proof.icc");
    COptions store(kProductKey);
    store.ResetAll();
    EXPECT_EQ(OptionsTestRegistry::Read(L"ColorMgt-Proof").bytes, OptionsTestRegistry::DwordBytes(0));
    EXPECT_EQ(OptionsTestRegistry::Read(L"ColorMgt-ProofProfile").bytes,
              OptionsTestRegistry::StringBytes(GetColorProfilePath(kSrgbProfileName)));
}

TEST_F(CColorMgtOptionsTest, ColourManagersReachTheGroupThroughItsHolder)
{
    CColorMgtOptions options(kProductKey);
    CLockedRef<IColorManagementOptions> holder(static_cast<IColorManagementOptions*>(&options));
    CLockedColorOptionsAccess access(holder);
    const IColorManagementOptions* seen = nullptr;
    EXPECT_TRUE(access.Use([&](const IColorManagementOptions& group) { seen = &group; }));
    EXPECT_EQ(seen, &options);
    EXPECT_FALSE(CLockedColorOptionsAccess(CLockedRef<IColorManagementOptions>()).Use([](const auto&) {}));
}

TEST_F(CColorMgtOptionsTest, TheDataManagerHoldsTheLatestGroupAndNeverADeletedOne)
{
    g_handOvers = 0;
    auto first = std::make_unique<COptions>(kProductKey);
    const IColorManagementOptions* firstGroup = first->GetColorMgtOptions().Peek();
    EXPECT_EQ(HeldByDataManager(), firstGroup);
    {
        COptions second(kProductKey);
        const IColorManagementOptions* secondGroup = second.GetColorMgtOptions().Peek();
        EXPECT_EQ(HeldByDataManager(), secondGroup);
        EXPECT_EQ(g_handOvers, 2);
    }
    // The second store's group is gone, and with it the data manager's
    // reference; the first group was not handed over again.
    EXPECT_EQ(HeldByDataManager(), nullptr);
    first->GetColorMgtOptions().GetGuard()->Load();
    EXPECT_EQ(HeldByDataManager(), firstGroup);
    first.reset();
    EXPECT_EQ(HeldByDataManager(), nullptr);
}

}  // namespace
