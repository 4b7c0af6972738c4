#include "app/tables/EditLibrarySettings.h"
#include "common/registry/RegistryKey.h"
#include "imaging/filters/tables/FilterCapabilityTable.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(EditLibrarySettings, DifferenceEnabledReachesTheFilterTable)
{
    testing_support::ScopedUserHome home;
    LoadFilterDifferenceSetting();  // no key
    EXPECT_EQ(IsFilterOffered(kImageDifferenceFilterId), 0);

    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kEditLibraryKey);
    ASSERT_EQ(key.WriteDword(kDifferenceEnabledValue, 1), 0);
    EXPECT_EQ(ReadDifferenceEnabledValue(), 1u);
    LoadFilterDifferenceSetting();
    EXPECT_EQ(IsFilterOffered(kImageDifferenceFilterId), 1);

    ASSERT_EQ(key.WriteDword(kDifferenceEnabledValue, 0), 0);
    LoadFilterDifferenceSetting();
    EXPECT_EQ(IsFilterOffered(kImageDifferenceFilterId), 0);
}

TEST(EditLibrarySettings, ValueOfAnotherTypeCountsAsMissing)
{
    testing_support::ScopedUserHome home;
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kEditLibraryKey);
    ASSERT_EQ(key.WriteString(kDifferenceEnabledValue, L"1"), 0);
    EXPECT_EQ(ReadDifferenceEnabledValue(), std::nullopt);
    LoadFilterDifferenceSetting();
    EXPECT_EQ(IsFilterOffered(kImageDifferenceFilterId), 0);
}

} // namespace
