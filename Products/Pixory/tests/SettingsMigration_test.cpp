#include "app/migration/SettingsMigration.h"

#include "app/options/CActionsOptions.h"
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

const std::wstring kMaker = L"Software\\Zvk Systems\\";
const std::wstring kCurrent = product::kProductKey;

void Write(const std::wstring& path, const wchar_t* name, const wchar_t* text)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, path.c_str());
    ASSERT_EQ(key.WriteString(name, text), 0) << path;
}

std::optional<std::wstring> Read(const std::wstring& path, const wchar_t* name)
{
    CRegistryKey key;
    if (key.SetReadKey(HKEY_CURRENT_USER, path.c_str()) != 0)
        return std::nullopt;
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? std::optional<std::wstring>(text.get()) : std::nullopt;
}

class SettingsMigrationTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
};

TEST_F(SettingsMigrationTest, EachFamilyComesFromTheNewestSourceThatHasIt)
{
    Write(kMaker + L"Pixory Keystone\\90\\KeywordSets\\Travel", L"Words", L"keystone 90");
    Write(kMaker + L"Pixory Atlas\\80\\KeywordSets\\Travel", L"Words", L"atlas 80");
    Write(kMaker + L"Pixory Atlas\\80\\KeywordSets\\Food", L"Words", L"atlas 80");
    Write(kMaker + L"Pixory Atlas\\40\\BatchSetMetadata", L"Author", L"me");
    Write(kMaker + L"Pixory Atlas\\40\\CategorySets", L"Set", L"too old");
    Write(kMaker + L"Pixory Atlas\\70\\CategorySets\\Home", L"Set", L"atlas 70");
    Write(kCurrent + L"\\CategorySets\\Home", L"Own", L"kept");
    Write(kCurrent + L"\\CategorySets\\Home", L"Set", L"overwritten");

    MigrateOldSettings();

    EXPECT_EQ(Read(kCurrent + L"\\KeywordSets\\Travel", L"Words"), L"keystone 90");
    EXPECT_EQ(Read(kCurrent + L"\\KeywordSets\\Food", L"Words"), std::nullopt);
    EXPECT_EQ(Read(kCurrent + L"\\BatchSetMetadata", L"Author"), L"me");
    EXPECT_EQ(Read(kCurrent + L"\\CategorySets\\Home", L"Set"), L"atlas 70");
    EXPECT_EQ(Read(kCurrent + L"\\CategorySets\\Home", L"Own"), L"kept");
    EXPECT_EQ(Read(kCurrent + L"\\CategorySets", L"Set"), std::nullopt);
    EXPECT_EQ(Read(kCurrent + L"\\LabelPresets", L"x"), std::nullopt);
}

TEST_F(SettingsMigrationTest, LabelPresetsOfTheOldestLayoutAreRotated)
{
    for (const wchar_t* version : {L"50", L"60"}) {
        testing_support::ScopedUserHome home;
        const std::wstring preset = kMaker + L"Pixory Atlas\\" + version + L"\\LabelPresets\\Default";
        Write(preset, L"Label2", L"two");
        Write(preset, L"Label3", L"three");
        Write(preset, L"Label4", L"four");
        Write(kMaker + L"Pixory Atlas\\" + version + L"\\LabelPresets\\Sparse", L"Label4", L"only four");

        MigrateOldSettings();

        const std::wstring copied = kCurrent + L"\\LabelPresets\\Default";
        const bool rotated = std::wstring(version) == L"50";
        EXPECT_EQ(Read(copied, L"Label2"), rotated ? L"four" : L"two") << version;
        EXPECT_EQ(Read(copied, L"Label3"), rotated ? L"two" : L"three") << version;
        EXPECT_EQ(Read(copied, L"Label4"), rotated ? L"three" : L"four") << version;
        const std::wstring sparse = kCurrent + L"\\LabelPresets\\Sparse";
        EXPECT_EQ(Read(sparse, L"Label2"), rotated ? std::optional<std::wstring>(L"only four") : std::nullopt);
        EXPECT_EQ(Read(preset, L"Label2"), L"two") << "the source is never changed";
    }
}

TEST_F(SettingsMigrationTest, NothingIsCopiedOnceTheFirstRunIsRecorded)
{
    Write(kMaker + L"Pixory Keystone\\90\\KeywordSets\\Travel", L"Words", L"keystone 90");
    Write(kCurrent, L"UserRun", L"1");
    MigrateOldSettings();
    EXPECT_EQ(Read(kCurrent + L"\\KeywordSets\\Travel", L"Words"), std::nullopt);

    Write(kCurrent, L"UserRun", L"0");
    MigrateOldSettings();
    EXPECT_EQ(Read(kCurrent + L"\\KeywordSets\\Travel", L"Words"), L"keystone 90");
}

TEST_F(SettingsMigrationTest, TheActionsFolderMovesIntoTheActionsKeyOnlyWhenItHasNone)
{
    Write(kCurrent, L"ActionsPath", L"/old/actions");
    Write(kMaker + L"Pixory Atlas\\100", L"ActionsPath", L"/atlas/actions");
    {
        CLockedRef<CGlobalOptions> global(new CGlobalOptions(product::kProductKey));
        MigrateActionsPath(global);
        EXPECT_EQ(global.GetGuard()->GetActionsPath(), L"/old/actions");
        delete global.Peek();
    }
    EXPECT_EQ(Read(kActionsKeyPath, L"ActionsPath"), L"/old/actions");

    Write(kActionsKeyPath, L"ActionsPath", L"/chosen");
    Write(kCurrent, L"ActionsPath", L"/other");
    CLockedRef<CGlobalOptions> global(new CGlobalOptions(product::kProductKey));
    MigrateActionsPath(global);
    EXPECT_EQ(global.GetGuard()->GetActionsPath(), L"/chosen");
    delete global.Peek();
    EXPECT_EQ(Read(kActionsKeyPath, L"ActionsPath"), L"/chosen");
}

TEST_F(SettingsMigrationTest, AnActionsFolderFoundNowhereChangesNothing)
{
    CLockedRef<CGlobalOptions> global(new CGlobalOptions(product::kProductKey));
    const std::wstring before = global.GetGuard()->GetActionsPath();
    MigrateActionsPath(global);
    EXPECT_EQ(global.GetGuard()->GetActionsPath(), before);
    EXPECT_EQ(Read(kMaker + L"Pixory Guild\\100", L"x"), std::nullopt);
    CRegistryKey probe;
    EXPECT_NE(probe.SetReadKey(HKEY_CURRENT_USER, (kMaker + L"Pixory Guild\\100").c_str()), 0)
        << "keys of other products are not created";
    delete global.Peek();
}

}  // namespace
