#include "commonui/window/ComboBoxHistory.h"
#include "commonui/window/WindowPlacement.h"
#include "commonui/window/WindowHelpers.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Metrics.h"
#include "framework/tests/TestSupport.h"
#include "platform/registry/Registry.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kKey = L"Software\\Zvk\\PlacementTest";

HWND MakeTopWindow()
{
    RegisterTestClass(L"PlacementWindow", DefWindowProcW);
    return CreateWindowExW(0, L"PlacementWindow", L"", WS_OVERLAPPEDWINDOW, 30, 40, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
}

void StorePlacement(LPCWSTR name, UINT showCmd, UINT flags, RECT normal)
{
    WINDOWPLACEMENT p{};
    p.length = sizeof p;
    p.flags = flags;
    p.showCmd = showCmd;
    p.rcNormalPosition = normal;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&p), sizeof p);
    RegCloseKey(key);
}

std::vector<std::wstring> Items(HWND combo)
{
    std::vector<std::wstring> out;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t buffer[300] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        out.emplace_back(buffer);
    }
    return out;
}

} // namespace

TEST(WindowPlacement, RoundTripsThroughTheRegistry)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    HWND saved = MakeTopWindow();
    SaveWindowPlacement(kKey, L"Main", saved);
    WINDOWPLACEMENT stored{};
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = sizeof stored;
    ASSERT_EQ(RegQueryValueExW(key, L"Main", nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 44u);

    HWND restored = MakeTopWindow();
    MoveWindow(restored, 0, 0, 10, 10, FALSE);
    EXPECT_EQ(RestoreWindowPlacement(kKey, L"Main", restored, SW_SHOWNORMAL), SW_SHOWNORMAL);
    RECT a{}, b{};
    GetWindowRect(saved, &a);
    GetWindowRect(restored, &b);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);

    // Nothing stored: shown with the given command.
    EXPECT_EQ(RestoreWindowPlacement(kKey, L"Missing", restored, SW_SHOW), SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(restored));
    DestroyWindow(saved);
    DestroyWindow(restored);
}

TEST(WindowPlacement, MinimisedStatesComeBackUsable)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    const RECT normal{10, 10, 210, 110};
    struct Case {
        UINT showCmd;
        UINT flags;
        int expected;
        int expectedMode;
    };
    const Case cases[] = {
        {SW_SHOWMAXIMIZED, 0, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
        {SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED},
        {SW_SHOWMINIMIZED, 0, SW_SHOWNORMAL, SW_SHOWMINIMIZED},
        {SW_SHOWNORMAL, 0, SW_SHOWNORMAL, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        StorePlacement(L"Main", c.showCmd, c.flags, normal);
        StorePlacement(L"ModeWndPos", c.showCmd, c.flags, normal);
        HWND window = MakeTopWindow();
        EXPECT_EQ(RestoreWindowPlacement(kKey, L"Main", window, SW_SHOWDEFAULT), c.expected) << c.showCmd;
        EXPECT_FALSE(IsIconic(window));
        EXPECT_EQ(RestoreModeWindowPlacement(kKey, window, SW_SHOWDEFAULT), c.expectedMode) << c.showCmd;
        EXPECT_FALSE(IsIconic(window));
        DestroyWindow(window);
    }
    // A record of the wrong size is not taken.
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    const BYTE shortRecord[10] = {44};
    RegSetValueExW(key, L"Short", 0, REG_BINARY, shortRecord, sizeof shortRecord);
    RegCloseKey(key);
    HWND window = MakeTopWindow();
    EXPECT_EQ(RestoreWindowPlacement(kKey, L"Short", window, SW_SHOWNORMAL), SW_SHOWNORMAL);
    DestroyWindow(window);
}

TEST(WindowPlacement, RecordOffEveryMonitorComesBackOnOne)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT screen = VirtualScreenRect();
    // Saved on monitors that are gone: right of, left of and below the screens.
    const RECT gone[] = {
        {30000, 200, 30300, 400},
        {-20000, 50, -19700, 250},
        {100, 30000, 400, 30200},
    };
    for (const RECT& normal : gone) {
        StorePlacement(L"Gone", SW_SHOWNORMAL, 0, normal);
        HWND window = MakeTopWindow();
        EXPECT_EQ(RestoreWindowPlacement(kKey, L"Gone", window, SW_SHOWNORMAL), SW_SHOWNORMAL);
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_EQ(r.right - r.left, 300) << normal.left; // the size is kept
        EXPECT_EQ(r.bottom - r.top, normal.bottom - normal.top) << normal.left;
        EXPECT_TRUE(r.left < screen.right && r.right > screen.left && r.top < screen.bottom && r.bottom > screen.top)
            << normal.left << "," << normal.top << " -> " << r.left << "," << r.top;
        DestroyWindow(window);
    }
    // A record partly on a monitor is left where it was.
    StorePlacement(L"Edge", SW_SHOWNORMAL, 0, RECT{-100, 10, 200, 210});
    HWND window = MakeTopWindow();
    RestoreWindowPlacement(kKey, L"Edge", window, SW_SHOWNORMAL);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, work.left - 100);
    DestroyWindow(window);
}

TEST(WindowPlacement, RecordWithoutAreaOrBeyondWindowCoordinatesIsNotTaken)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    const RECT bad[] = {
        {100, 100, 100, 100},                  // no size
        {300, 100, 100, 200},                  // reversed
        {10, 10, 210, 10},                     // no height
        {-2147483647 - 1, 0, 2147483647, 100}, // its width overflows
        {100000, 100000, 100300, 100200},      // beyond window coordinates
    };
    for (const RECT& normal : bad) {
        StorePlacement(L"Bad", SW_SHOWNORMAL, 0, normal);
        StorePlacement(L"ModeWndPos", SW_SHOWNORMAL, 0, normal);
        HWND window = MakeTopWindow();
        RECT before{};
        GetWindowRect(window, &before);
        EXPECT_EQ(RestoreWindowPlacement(kKey, L"Bad", window, SW_SHOW), SW_SHOW) << normal.left;
        EXPECT_EQ(RestoreModeWindowPlacement(kKey, window, SW_SHOW), SW_SHOW) << normal.left;
        RECT after{};
        GetWindowRect(window, &after);
        EXPECT_EQ(after.left, before.left) << normal.left;
        EXPECT_EQ(after.right, before.right) << normal.left;
        EXPECT_EQ(after.bottom, before.bottom) << normal.left;
        EXPECT_TRUE(IsWindowVisible(window));
        DestroyWindow(window);
    }
}

TEST(ComboBoxHistory, RoundTripsAndKeepsItsLimits)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    testing_support::ScopedUserHome home;
    RegisterTestClass(L"ComboHost", DefWindowProcW);
    HWND host = CreateWindowExW(0, L"ComboHost", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
    auto makeCombo = [host] {
        return CreateWindowExW(0, L"ComboBox", L"", WS_CHILD, 0, 0, 100, 20, host, nullptr, nullptr, nullptr);
    };
    HWND combo = makeCombo();
    for (int i = 0; i < 12; ++i)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
    SetWindowTextW(combo, L"typed");
    ASSERT_TRUE(SaveComboBoxHistory(combo, true, 10, 0, kKey, L"History"));
    EXPECT_EQ(Items(combo).front(), L"typed");

    HWND loaded = makeCombo();
    ASSERT_TRUE(LoadComboBoxHistory(loaded, kKey, L"History"));
    const std::vector<std::wstring> expected = {L"typed", L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"};
    EXPECT_EQ(Items(loaded), expected);

    // 20 bytes hold "typed" (12) and "0" (4) and the final terminator (2).
    ASSERT_TRUE(SaveComboBoxHistory(combo, false, 0, 20, kKey, L"Small"));
    HWND small = makeCombo();
    ASSERT_TRUE(LoadComboBoxHistory(small, kKey, L"Small"));
    EXPECT_EQ(Items(small), (std::vector<std::wstring>{L"typed", L"0"}));

    EXPECT_FALSE(LoadComboBoxHistory(small, kKey, L"Nothing"));
    DestroyWindow(host);
}

TEST(ComboBoxHistory, TakingTheCurrentTextRemovesItsExactCopyBehindOneInAnotherCase)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    testing_support::ScopedUserHome home;
    RegisterTestClass(L"ComboHost", DefWindowProcW);
    HWND host = CreateWindowExW(0, L"ComboHost", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD, 0, 0, 100, 20, host, nullptr, nullptr, nullptr);
    for (const wchar_t* item : {L"Foo", L"bar", L"foo", L"baz"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetWindowTextW(combo, L"foo");
    ASSERT_TRUE(SaveComboBoxHistory(combo, true, 0, 0, kKey, L"Cased"));
    EXPECT_EQ(Items(combo), (std::vector<std::wstring>{L"foo", L"Foo", L"bar", L"baz"}));
    // Only copies in other cases: none is removed.
    SetWindowTextW(combo, L"BAR");
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(SaveComboBoxHistory(combo, true, 0, 0, kKey, L"Cased"));
    EXPECT_EQ(Items(combo), (std::vector<std::wstring>{L"BAR", L"foo", L"Foo", L"bar", L"baz"}));
    DestroyWindow(host);
}
