#include "app/tables/DBLocalServerSettings.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace {

class DBLocalServerSettingsTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;

    static DWORD Stored(const wchar_t* name, DWORD missing)
    {
        CRegistryKey key;
        key.SetReadKey(HKEY_CURRENT_USER, kDBLocalServerKey);
        return key.ReadDword(name, missing);
    }
};

TEST_F(DBLocalServerSettingsTest, KeyIsCreatedAndDefaultsApply)
{
    DBLocalServerSettings settings;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kDBLocalServerKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    EXPECT_FALSE(settings.RebuildIndexesRequested());
    const std::pair<int, DWORD> cases[] = {{0, 983040}, {1, 4194304}, {2, 15728640}, {3, 15728640}};
    for (const auto& [mode, size] : cases)
        EXPECT_EQ(settings.EngineCacheSize(mode), size) << mode;
}

TEST_F(DBLocalServerSettingsTest, ConfiguredCacheSizeReplacesEveryModesDefault)
{
    DBLocalServerSettings settings;
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kDBLocalServerKey);
    ASSERT_EQ(key.WriteDword(kCacheSizeValue, 123456), 0);
    EXPECT_EQ(settings.EngineCacheSize(0), 123456u);
    EXPECT_EQ(settings.EngineCacheSize(2), 123456u);
    ASSERT_EQ(key.WriteDword(kCacheSizeValue, 0), 0);  // 0 means "not set"
    EXPECT_EQ(settings.EngineCacheSize(1), 4194304u);
}

TEST_F(DBLocalServerSettingsTest, EngineErrorsAskForRebuiltIndexesOnce)
{
    DBLocalServerSettings settings;
    settings.NoteEngineError(kEngineErrorWithoutRebuild);
    EXPECT_EQ(Stored(kRebuildIndexesValue, 77), 77u);  // -200 leaves it alone
    EXPECT_FALSE(settings.RebuildIndexesRequested());

    settings.NoteEngineError(-1);
    EXPECT_TRUE(settings.RebuildIndexesRequested());
    EXPECT_EQ(Stored(kRebuildIndexesValue, 77), 1u);

    settings.ClearRebuildIndexes();  // the rebuilding opening succeeded
    EXPECT_FALSE(settings.RebuildIndexesRequested());
    EXPECT_EQ(Stored(kRebuildIndexesValue, 77), 0u);
}

} // namespace
