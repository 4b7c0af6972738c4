// The application object's profile settings and idle-message test, and the
// notification area where the desktop has none.
#include "framework/afx/CWinApp.h"
#include "framework/afx/CWnd.h"
#include "framework/shell/NotifyIcon.h"
#include "framework/user/MessageLoop.h"
#include "testing/ScopedTempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CWinAppProfile, WithoutARegistryKeyNothingIsStored)
{
    testing_support::ScopedUserHome home;
    CWinApp app(L"ProfileTest");
    EXPECT_EQ(app.WriteProfileInt(L"Section", L"Number", 7), FALSE);
    EXPECT_EQ(app.GetProfileInt(L"Section", L"Number", 3), 3u);
    EXPECT_EQ(app.GetProfileString(L"Section", L"Text", L"fallback"), CString(L"fallback"));
}

TEST(CWinAppProfile, ValuesRoundTripUnderTheCompanyKey)
{
    testing_support::ScopedUserHome home;
    CWinApp app(L"ProfileTest");
    app.SetRegistryKey(L"Zvk Systems");
    EXPECT_EQ(app.GetProfileInt(L"Section", L"Number", -1), static_cast<UINT>(-1));
    ASSERT_EQ(app.WriteProfileInt(L"Section", L"Number", 42), TRUE);
    ASSERT_EQ(app.WriteProfileString(L"Section", L"Text", L"grüße"), TRUE);
    EXPECT_EQ(app.GetProfileInt(L"Section", L"Number", 0), 42u);
    EXPECT_EQ(app.GetProfileString(L"Section", L"Text"), CString(L"grüße"));
    ASSERT_EQ(app.WriteProfileString(L"Section", L"Text", nullptr), TRUE) << "null deletes the value";
    EXPECT_EQ(app.GetProfileString(L"Section", L"Text", L"gone"), CString(L"gone"));
}

// Idle work restarts after a message only when the thread's test says so.
TEST(CWinAppIdle, AThreadIdleTestDecidesWhichMessagesRestartIdleWork)
{
    TestApplication();
    Watchdog watchdog;
    RegisterTestClass(L"IdleTestWindow", DefWindowProcW);
    HWND w = CreateWindowExW(0, L"IdleTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(w));
    SetThreadIdleMessageTest([](const MSG& msg) { return msg.message != WM_APP + 3; });
    std::vector<long> counts;
    auto idle = [&](long count) {
        counts.push_back(count);
        if (count < 1)
            return true;
        PostMessageW(w, WM_APP + 3, 0, 0);
        SetTimer(w, 1, 10, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
        return false;
    };
    EXPECT_EQ(RunMessageLoop(idle), 0);
    SetThreadIdleMessageTest({});
    EXPECT_EQ(counts, (std::vector<long>{0, 1})) << "neither the refused message nor the timer restarted it";
    DestroyWindow(w);
}

TEST(NotifyIcon, WithoutANotificationAreaNoIconIsAdded)
{
    TestApplication();
    if (IsNotificationAreaAvailable())
        GTEST_SKIP() << "this display has a notification area";
    RegisterTestClass(L"NotifyTestWindow", DefWindowProcW);
    HWND w = CreateWindowExW(0, L"NotifyTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = w;
    data.uID = 7;
    data.uFlags = NIF_TIP;
    EXPECT_EQ(Shell_NotifyIconW(NIM_ADD, &data), FALSE);
    EXPECT_EQ(Shell_NotifyIconW(NIM_DELETE, &data), FALSE);
    EXPECT_EQ(NotifyIconTip(w, 7), L"");
    DestroyWindow(w);
}

}  // namespace
