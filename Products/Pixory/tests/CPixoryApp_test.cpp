#include "app/application/CPixoryApp.h"
#include "app/application/ProductQueries.h"
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "ApplicationWindowsTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(CPixoryApp, TimersNeverRestartIdleWork)
{
    ASSERT_TRUE(UseLanguageModule());
    CPixoryApp app;
    const std::pair<UINT, BOOL> table[] = {{WM_TIMER, FALSE}, {WM_PAINT, FALSE}, {WM_KEYDOWN, TRUE}, {WM_APP, TRUE}};
    for (const auto& [message, restarts] : table) {
        MSG msg{nullptr, message, 0, 0, 0, {0, 0}, 0};
        EXPECT_EQ(app.IsIdleMessage(&msg), restarts) << message;
    }
}

TEST(CPixoryApp, TheCatalogueBasePathIsTheFileBeforeItsLastDot)
{
    testing_support::ScopedUserHome home;
    ASSERT_TRUE(UseLanguageModule());
    CPixoryApp app;
    const std::pair<const wchar_t*, const wchar_t*> table[] = {
        {L"/cat/Main.dbin", L"/cat/Main"},
        {L"/cat.old/Main", L"/cat"},
        {L"/cat/Main", L""},
    };
    for (const auto& [file, base] : table) {
        app.UseCatalogue(file);
        std::wstring path = L"unchanged";
        app.GetCatalogueBasePath(path);
        EXPECT_EQ(path, base) << file;
    }
}

TEST(CPixoryApp, TheCrashMarkIsWrittenPerUserAndReadBack)
{
    testing_support::ScopedUserHome home;
    ASSERT_TRUE(UseLanguageModule());
    CPixoryApp app;
    EXPECT_EQ(app.WasCrashDetected(), FALSE);
    app.SetCrashDetected(1);
    EXPECT_EQ(app.WasCrashDetected(), TRUE);
    app.SetCrashDetected(0);
    EXPECT_EQ(app.WasCrashDetected(), FALSE);
}

}  // namespace

namespace {

void WriteUserRun(const wchar_t* text)
{
    CRegistryKey key;
    ASSERT_EQ(key.SetWriteKey(HKEY_CURRENT_USER, product::kProductKey), 0);
    ASSERT_EQ(key.WriteString(L"UserRun", text), 0);
}

std::wstring ReadUserRun()
{
    CRegistryKey key;
    key.SetReadKey(HKEY_CURRENT_USER, product::kProductKey);
    std::unique_ptr<wchar_t[]> text(key.ReadString(L"UserRun"));
    return text ? std::wstring(text.get()) : std::wstring(L"<absent>");
}

TEST(CPixoryApp, AFirstRunIsRecordedOnceAndHoldsUntilAWindowCloses)
{
    testing_support::ScopedUserHome home;
    ASSERT_TRUE(UseLanguageModule());
    {
        CPixoryApp app;
        EXPECT_EQ(app.IsFirstRun(TRUE), TRUE);
        EXPECT_EQ(app.IsFirstRun(TRUE), TRUE);
        EXPECT_EQ(ReadUserRun(), L"<absent>") << "a query writes nothing";
        EXPECT_EQ(app.IsFirstRun(FALSE), TRUE);
        EXPECT_EQ(ReadUserRun(), L"1");
        EXPECT_EQ(app.IsFirstRun(FALSE), TRUE);
        app.MarkRunBefore();
        EXPECT_EQ(app.IsFirstRun(FALSE), FALSE);
    }
    CPixoryApp nextRun;
    EXPECT_EQ(nextRun.IsFirstRun(TRUE), FALSE);
    EXPECT_EQ(nextRun.IsFirstRun(FALSE), FALSE);
}

TEST(CPixoryApp, OnlyExactlyOneMeansRunBefore)
{
    ASSERT_TRUE(UseLanguageModule());
    const std::pair<const wchar_t*, BOOL> table[] = {{L"1", FALSE}, {L"10", TRUE}, {L"1 ", TRUE}, {L"", TRUE}};
    for (const auto& [stored, firstRun] : table) {
        testing_support::ScopedUserHome home;
        WriteUserRun(stored);
        CPixoryApp app;
        EXPECT_EQ(app.IsFirstRun(TRUE), firstRun) << stored;
    }
}

TEST(ProductQueries, RegistryAnswersWithTheirDefaults)
{
    testing_support::ScopedUserHome home;
    ResetPingwellAnswer();
    EXPECT_EQ(IsExifAutoRotateEnabled(), 1u) << "absent";
    {
        CRegistryKey key;
        ASSERT_EQ(key.SetWriteKey(HKEY_CURRENT_USER, L"Software\\Zvk Systems\\PlugIns\\IDE_ZvkStd"), 0);
        ASSERT_EQ(key.WriteDword(L"ExifRotate", 0), 0);
        ASSERT_EQ(key.SetWriteKey(HKEY_CURRENT_USER, product::kProductKey), 0);
        ASSERT_EQ(key.WriteDword(L"Pingwell2_NOT_installed", 5), 0);
    }
    EXPECT_EQ(IsExifAutoRotateEnabled(), 0u);
    EXPECT_EQ(IsPingwellInstalled(), 0);
    {
        CRegistryKey key;
        ASSERT_EQ(key.SetWriteKey(HKEY_CURRENT_USER, product::kProductKey), 0);
        ASSERT_EQ(key.WriteDword(L"Pingwell2_NOT_installed", 0), 0);
    }
    EXPECT_EQ(IsPingwellInstalled(), 0) << "kept for the run";
    ResetPingwellAnswer();
    EXPECT_EQ(IsPingwellInstalled(), 1);
    ResetPingwellAnswer();
}

}  // namespace
