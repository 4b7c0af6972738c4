#include "app/application/CPixoryApp.h"
#include "ApplicationWindowsTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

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
