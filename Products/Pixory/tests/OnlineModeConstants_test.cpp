#include "app/tables/OnlineModeConstants.h"
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OnlineModeConstants, FolderAndMarkerTexts)
{
    EXPECT_EQ(std::wstring(L"C:\\Online") + kDownloadCacheFolder, L"C:\\Online\\DownloadCache");
    EXPECT_EQ(std::wstring(L"C:\\Online") + kUploadCacheFolder, L"C:\\Online\\UploadCache");
    EXPECT_EQ(std::wstring(kWebViewerWindowName), L"WebViewerCtrl");
}

TEST(OnlineModeConstants, EmailAddressCheck)
{
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"anna@example.com", true},
        {L"a..b@example.com", true},  // the empty atom between two dots passes
        {L"a.b+tag@mail.example.org", true},
        {L"o'neil!#$%&*/=?^_`{|}~-@x.io", true},
        {L"1@2x.de", true},
        {L"anna@a-b_c~d.com", true},
        {L"anna@example", false},       // a single label
        {L"@example.com", false},       // empty local part
        {L"anna@-example.com", false},  // first label starts with "-"
        {L"anna@example.c0m2", false},  // last label ends with a digit
        {L"an(na)@example.com", false},
        {L"anna.example.com", false},   // no at sign
        {L"anna@exa mple.com", false},
        {L"anna@example.com.", false},  // empty last label
        {L"anna@b@example.com", false},
        {L"", false},
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(IsValidEmailAddress(address), valid) << std::string(address, address + std::wcslen(address));
}

TEST(OnlineModeConstants, MailProgramNamesGiveKinds)
{
    const std::pair<const wchar_t*, MailProgramKind> cases[] = {
        {L"", kNoMailProgram},
        {L"Microsoft Outlook", kMailProgramOutlook},
        {L"MICROSOFT outlook", kMailProgramOutlook},
        {L"Outlook Express", kMailProgramOutlookExpress},
        {L"windows mail", kMailProgramWindowsMail},
        {L"Netscape", kMailProgramNetscape},
        {L"Eudora", kMailProgramEudora},
        {L"Some Other Mailer", kOtherMailProgram},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(MailProgramKindForName(name), kind);
}

class OnlineModeRegistryTest : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_machineFolder;
    testing_support::ScopedEnv m_machinePath{"PIXORY_MACHINE_REGISTRY",
                                             (m_machineFolder.Path() / "machine.db").string()};
};

TEST_F(OnlineModeRegistryTest, DefaultMailProgramIsReadWithoutWriteRights)
{
    {
        testing_support::ScopedEnv rights("PIXORY_MACHINE_REGISTRY_READONLY", "0");
        EXPECT_EQ(ReadDefaultMailProgramKind(), std::nullopt);  // no key: no kind
        CRegistryKey machine;
        machine.Open(HKEY_LOCAL_MACHINE, kMailClientsKey);
        ASSERT_EQ(machine.WriteString(nullptr, L"microsoft OUTLOOK"), 0);
    }
    testing_support::ScopedEnv noRights("PIXORY_MACHINE_REGISTRY_READONLY", "1");
    // Asking for write access, as the dialog once did, is refused here ...
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMailClientsKey, 0, CRegistryKey::kWriteAccess, &key), ERROR_SUCCESS);
    // ... while the read-only open still gives the kind.
    EXPECT_EQ(ReadDefaultMailProgramKind(), kMailProgramOutlook);
}

TEST_F(OnlineModeRegistryTest, UploadFormatDefaultsToThreeAndRoundTrips)
{
    testing_support::ScopedEnv noRights("PIXORY_MACHINE_REGISTRY_READONLY", "1");
    EXPECT_EQ(ReadSharingUploadFormat(), kDefaultSharingUploadFormat);
    ASSERT_EQ(WriteSharingUploadFormat(5), 0);
    EXPECT_EQ(ReadSharingUploadFormat(), 5u);

    CRegistryKey user;
    user.Open(HKEY_CURRENT_USER, product::kProductKey);
    EXPECT_EQ(user.ReadDword(kSharingUploadFormatValue, 0), 5u);
}

TEST(OnlineModeConstants, WebViewerClassIsRegisteredOnceAndRetriedAfterFailure)
{
    int calls = 0;
    EXPECT_FALSE(EnsureWebViewerClass([&]() -> std::optional<std::wstring> {
        ++calls;
        return std::nullopt;
    }));
    EXPECT_EQ(WebViewerClassName(), L"");
    EXPECT_TRUE(EnsureWebViewerClass([&]() -> std::optional<std::wstring> {
        ++calls;
        return L"ZvkWebViewer:1";
    }));
    EXPECT_TRUE(EnsureWebViewerClass([&]() -> std::optional<std::wstring> {
        ++calls;
        return L"never";
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(WebViewerClassName(), L"ZvkWebViewer:1");
}

} // namespace
