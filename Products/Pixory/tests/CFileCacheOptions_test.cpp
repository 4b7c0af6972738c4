#include "app/options/CFileCacheOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/CEditModeOptions.h"
#include "platform/CodePages.h"

#include <gtest/gtest.h>

namespace {

using namespace options_test;

class CFileCacheOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CFileCacheOptionsTest, TheCacheDefaultsUnderTheRoamingFolderAndThePluginsUnderTheLocalOne)
{
    CFileCacheOptions cache(kProductKey);
    const auto home = m_registry.Home().Home();
    EXPECT_EQ(cache.ThumbCachePath, Utf8ToWide((home / ".config/Zvk Systems/Pixory/Cache").string()));
    EXPECT_EQ(cache.ThumbCacheOldFiles, L"");
    EXPECT_EQ(CEditModeOptions::GetThirdPartyPluginFolder(),
              Utf8ToWide((home / ".local/share/Zvk Systems/3rd Party Plugins").string()));
}

TEST_F(CFileCacheOptionsTest, RoundTripResetAndSaveOnDelete)
{
    {
        CFileCacheOptions cache(kProductKey);
        cache.ThumbCachePath = L"/cache/thumbs";
        cache.ThumbCacheOldFiles = L"/old";
        cache.Reset();  // keeps both
    }
    // Saved by its destructor.
    StoredValue path = OptionsTestRegistry::Read(L"ThumbCachePath");
    EXPECT_EQ(path.type, REG_SZ);
    EXPECT_EQ(path.bytes, OptionsTestRegistry::StringBytes(L"/cache/thumbs"));
    EXPECT_EQ(OptionsTestRegistry::Read(L"ThumbCacheOldFiles").bytes, OptionsTestRegistry::StringBytes(L"/old"));

    CFileCacheOptions reloaded(kProductKey);
    EXPECT_EQ(reloaded.ThumbCachePath, L"/cache/thumbs");
    EXPECT_EQ(reloaded.ThumbCacheOldFiles, L"/old");

    // An empty stored path takes the default again.
    OptionsTestRegistry::WriteString(L"ThumbCachePath", L"");
    CFileCacheOptions defaulted(kProductKey);
    EXPECT_EQ(defaulted.ThumbCachePath, CFileCacheOptions::GetDefaultThumbCachePath());
}

}  // namespace
