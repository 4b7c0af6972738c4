#include "common/product/NotifierValues.h"

#include "common/product/NotifierConstants.h"
#include "platform/registry/Registry.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using notifier::MessageTime;

TEST(NotifierValues, UpdateVersionsCountOnlyWhenNewer)
{
    struct Case {
        const wchar_t* text;
        DWORD parsed;
        bool newer;  // than version 100
    } cases[] = {
        {L"0", 0, false},       {L"", 0, false},         {L"abc", 0, false},
        {L"100", 100, false},   {L"101", 101, true},     {L"101beta", 101, true},
        {L" 101", 0, false},    {L"99999999999", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notifier::ParseUpdateVersion(c.text), c.parsed) << c.text;
        EXPECT_EQ(notifier::IsUpdateNewer(c.text, 100), c.newer) << c.text;
    }
}

TEST(NotifierValues, MessageCountNeedsExactlyFourBytes)
{
    const BYTE eight[8] = {3, 0, 0, 0, 0, 0, 0, 0};
    DWORD count = 77;
    EXPECT_FALSE(notifier::ParseMessageCount(eight, 8, count));
    EXPECT_FALSE(notifier::ParseMessageCount(eight, 2, count));
    EXPECT_FALSE(notifier::ParseMessageCount(nullptr, 4, count));
    ASSERT_TRUE(notifier::ParseMessageCount(eight, 4, count));
    EXPECT_EQ(count, 3u);
}

TEST(NotifierValues, MessageTimesNeedSixValidFields)
{
    MessageTime time;
    ASSERT_TRUE(notifier::ParseMessageTime(L"2017-5-9-13-4-59", time));
    EXPECT_EQ(time, (MessageTime{2017, 5, 9, 13, 4, 59}));
    const MessageTime none{};
    EXPECT_EQ(none, (MessageTime{1970, 1, 1, 0, 0, 0}));
    for (const wchar_t* bad : {L"2017-5-9-24-0-0", L"2017-0-9-13-4-59", L"2017-5-9-13-4", L"2017-5-9-13-4-59-1",
                               L"0-5-9-13-4-59", L"2017-5-0-13-4-59", L"2017-5-9-13-60-0", L"2017-5-9-13-4-60",
                               L"2017-5-9-13-4-x", L"2017--9-13-4-59", L"", L"2017-5-9-13-4-+5"}) {
        time = MessageTime{1, 1, 1, 1, 1, 1};
        EXPECT_FALSE(notifier::ParseMessageTime(bad, time)) << bad;
        EXPECT_EQ(time, none) << bad;
    }
}

TEST(NotifierValues, TheLogIsOnWhenEitherHiveSaysExactlyOne)
{
    testing_support::ScopedUserHome home;
    testing_support::ScopedTempDir machine;
    testing_support::ScopedEnv machinePath("PIXORY_MACHINE_REGISTRY", (machine.Path() / "machine.db").string());
    testing_support::ScopedEnv machineRights("PIXORY_MACHINE_REGISTRY_READONLY", "0");
    auto setSwitch = [](HKEY root, DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, notifier::kNotifierSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, notifier::kEnableLogValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
        RegCloseKey(key);
    };
    EXPECT_FALSE(notifier::IsNotifierLogEnabled());
    setSwitch(HKEY_CURRENT_USER, 1);
    setSwitch(HKEY_LOCAL_MACHINE, 0);
    EXPECT_TRUE(notifier::IsNotifierLogEnabled());
    setSwitch(HKEY_CURRENT_USER, 2);
    setSwitch(HKEY_LOCAL_MACHINE, 2);
    EXPECT_FALSE(notifier::IsNotifierLogEnabled());
    setSwitch(HKEY_LOCAL_MACHINE, 1);
    EXPECT_TRUE(notifier::IsNotifierLogEnabled());
    const BYTE wide[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(notifier::IsLogSwitchOn(wide, 8));
}

TEST(NotifierValues, TheUpdateFolderIsTheSameWithOrWithoutATrailingSeparator)
{
    testing_support::ScopedTempDir local;
    std::filesystem::path plain = notifier::UpdateFolderPath(local.Path());
    std::filesystem::path trailing = notifier::UpdateFolderPath(local.Path().string() + "/");
    EXPECT_EQ(plain.lexically_normal(), trailing.lexically_normal());
    EXPECT_EQ(plain, local.Path() / "Zvk Systems" / "zvkIDPingwell2" / "20" / "update");
    std::filesystem::path made;
    ASSERT_TRUE(notifier::PrepareUpdateFolder(local.Path(), made));
    EXPECT_TRUE(std::filesystem::is_directory(made));
    // A file where the folder should be: no folder handed out.
    testing_support::ScopedTempDir blocked;
    std::filesystem::create_directories(blocked.Path() / "Zvk Systems" / "zvkIDPingwell2");
    { std::ofstream(blocked.Path() / "Zvk Systems" / "zvkIDPingwell2" / "20") << "x"; }
    EXPECT_FALSE(notifier::PrepareUpdateFolder(blocked.Path(), made));
}

TEST(NotifierValues, OnlyWebAddressesAreOpenedAndNeverThroughAShell)
{
    std::vector<std::vector<std::string>> launched;
    auto launcher = [&launched](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    };
    EXPECT_TRUE(notifier::OpenUpdateAddress(L"https://updates.example/pixory?v=101&x=1", launcher));
    EXPECT_TRUE(notifier::OpenUpdateAddress(L"HTTP://updates.example/setup", launcher));
    for (const wchar_t* refused : {L"file:///tmp/setup.sh", L"/tmp/setup.sh", L"https://", L"javascript:alert(1)",
                                   L"https://a.example/; rm -rf ~", L"https://a.example/\nx", L"-https://a",
                                   L"ftp://a.example/x", L""})
        EXPECT_FALSE(notifier::OpenUpdateAddress(refused, launcher)) << refused;
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://updates.example/pixory?v=101&x=1"}));
}

TEST(NotifierValues, AccountServiceHostsSkipEmptyOnes)
{
    EXPECT_EQ(notifier::AccountServiceHosts(L"", L"accounts.example"), std::vector<std::wstring>{L"accounts.example"});
    EXPECT_EQ(notifier::AccountServiceHosts(L"override.example", L"accounts.example"),
              std::vector<std::wstring>{L"override.example"});
    // The fallback constant is empty, so with nothing configured nothing is tried.
    EXPECT_TRUE(notifier::AccountServiceHosts(L"", L"").empty());
}

}  // namespace
