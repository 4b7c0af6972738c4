#include "common/product/ProductIdentity.h"

#include "platform/Handle.h"
#include "platform/Sync.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductIdentity, TheCompanionLinkGetsTheFourNamesAndBothKinds)
{
    EXPECT_STREQ(product::kCompanionLink.ownName, L"Pixory Keystone");
    EXPECT_STREQ(product::kCompanionLink.peerName, L"PixorySteward Keystone");
    EXPECT_STREQ(product::kCompanionLink.peerKeyPath, L"Software\\Zvk Systems\\PixorySteward Keystone\\100");
    EXPECT_STREQ(product::kCompanionLink.peerProgram, L"PixoryStewardKeystone10.exe");
    EXPECT_EQ(product::kCompanionLink.ownKind, 1u);
    EXPECT_EQ(product::kCompanionLink.peerKind, 3u);
    EXPECT_EQ(product::QuickViewerPath().filename(), "PixoryXqKeystone10.exe");
}

TEST(ProductIdentity, ASecondBurnWizardFindsTheEventTaken)
{
    testing_support::ScopedUserHome home;  // a private runtime folder for named objects
    HANDLE first = CreateEventW(nullptr, TRUE, FALSE, product::kBurnWizardEventName);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateEventW(nullptr, TRUE, FALSE, product::kBurnWizardEventName);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(second);
    CloseHandle(first);
    // Once the first wizard is gone, the next one opens.
    HANDLE third = CreateEventW(nullptr, TRUE, FALSE, product::kBurnWizardEventName);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(third);
}

}  // namespace
