#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/ToolTips.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <utility>

namespace {

std::vector<UINT> g_tipNotices;
UINT_PTR g_askedId = 0;

LRESULT ToolOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        g_tipNotices.push_back(hdr->code);
        if (hdr->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            g_askedId = hdr->idFrom;
            wcscpy(info->szText, L"Rotate left");
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Runs the event loop until the condition holds or a second passes.
template <typename Condition>
bool WaitFor(Condition condition)
{
    for (int i = 0; i < 200 && !condition(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

} // namespace

TEST(ToolTip, TheTipShowsTheToolsTextAfterThePointerRestsAndHidesOnAClick)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"ToolOwner", ToolOwnerProc);
    HWND owner = CreateWindowExW(0, L"ToolOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                 nullptr);
    HWND button = CreateWindowExW(0, L"ToolOwner", L"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, owner, nullptr, nullptr,
                                  nullptr);
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, owner, nullptr,
                               nullptr, nullptr);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);

    // A window tool with its text asked for, watched by subclassing, and a
    // rectangle of the owner with a fixed text, fed by relaying.
    TOOLINFOW byWindow{sizeof(TOOLINFOW), TTF_IDISHWND | TTF_SUBCLASS, owner, reinterpret_cast<UINT_PTR>(button), {},
                       nullptr, LPSTR_TEXTCALLBACKW, 0, nullptr};
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byWindow)));
    wchar_t fixed[] = L"Free space";
    TOOLINFOW byRect{sizeof(TOOLINFOW), 0, owner, 7, {100, 0, 200, 100}, nullptr, fixed, 0, nullptr};
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byRect)));
    EXPECT_FALSE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byRect))); // already there
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);

    g_tipNotices.clear();
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tip) != FALSE; }));
    EXPECT_EQ(WindowTextOf(tip), L"Rotate left");
    EXPECT_EQ(g_askedId, reinterpret_cast<UINT_PTR>(button));
    EXPECT_EQ(g_tipNotices, (std::vector<UINT>{TTN_GETDISPINFOW, TTN_SHOW}));
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(g_tipNotices.back(), TTN_POP);

    // Relayed moves over the rectangle tool show its own text.
    MSG move{owner, WM_MOUSEMOVE, 0, MAKELPARAM(150, 50), 0, {}, 0};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tip) != FALSE; }));
    EXPECT_EQ(WindowTextOf(tip), L"Free space");
    // Leaving the tools hides the tip.
    move.lParam = MAKELPARAM(60, 80);
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    EXPECT_FALSE(IsWindowVisible(tip));

    // Destroying the tip gives the tool window its own procedure back.
    DestroyWindow(tip);
    EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ToolOwnerProc));
    DestroyWindow(owner);
}

namespace {

UINT g_destroyTipOn = 0;
HWND g_tipToDestroy = nullptr;

LRESULT TipDestroyingOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == g_destroyTipOn && g_tipToDestroy) {
        DestroyWindow(std::exchange(g_tipToDestroy, nullptr));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// The owner may destroy the tip in its answer to a notice, and the tool's
// window may go while its tip shows; the tip touches nothing freed (the
// sanitizer build shows a slip).
TEST(ToolTip, ATipOutlivesNoticesThatDestroyItAndToolWindowsThatGo)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"TipDestroyingOwner", TipDestroyingOwnerProc);
    wchar_t text[] = L"Crop";
    enum class Then { Nothing, Click, DeleteTool };
    struct Case {
        UINT destroyOn;
        Then then;
    };
    for (const Case& c : {Case{TTN_SHOW, Then::Nothing}, Case{TTN_POP, Then::Click}, Case{TTN_POP, Then::DeleteTool}}) {
        HWND owner = CreateWindowExW(0, L"TipDestroyingOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                     nullptr, nullptr, nullptr);
        HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, owner, nullptr,
                                   nullptr, nullptr);
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
        TOOLINFOW tool{sizeof(TOOLINFOW), 0, owner, 7, {0, 0, 200, 100}, nullptr, text, 0, nullptr};
        ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
        g_destroyTipOn = c.destroyOn;
        g_tipToDestroy = tip;
        MSG move{owner, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50), 0, {}, 0};
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
        if (c.destroyOn == TTN_SHOW) {
            EXPECT_TRUE(WaitFor([&] { return !IsWindow(tip); }));
        } else {
            ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tip) != FALSE; }));
            if (c.then == Then::Click) {
                MSG click{owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50), 0, {}, 0};
                SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&click));
            } else {
                SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            }
            EXPECT_FALSE(IsWindow(tip));
        }
        g_tipToDestroy = nullptr;
        DestroyWindow(owner);
    }

    // The tool's window goes while the tip shows; the tip pops by itself.
    HWND keeper = CreateWindowExW(0, L"TipDestroyingOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND owner = CreateWindowExW(0, L"TipDestroyingOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, keeper, nullptr, nullptr,
                               nullptr);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 20);
    TOOLINFOW tool{sizeof(TOOLINFOW), TTF_IDISHWND | TTF_SUBCLASS, owner, reinterpret_cast<UINT_PTR>(owner), {},
                   nullptr, text, 0, nullptr};
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    SendMessageW(owner, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tip) != FALSE; }));
    DestroyWindow(owner);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(tip); }));
    EXPECT_TRUE(IsWindow(tip));
    DestroyWindow(tip);
    DestroyWindow(keeper);
}

namespace {

WNDPROC g_toolBeforeFilter = nullptr;
int g_ownProcCalls = 0;

LRESULT CountingToolProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 5)
        ++g_ownProcCalls;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT ToolFilterOnTopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_toolBeforeFilter, hwnd, message, wParam, lParam);
}

} // namespace

// Code subclasses a watched tool window after the tip did, then the tip goes
// first: the window's own procedure still gets its messages.
TEST(ToolTip, AToolWindowSubclassedAfterTheTipKeepsItsOwnProcedureWhenTheTipGoes)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"CountingTool", CountingToolProc);
    HWND owner = CreateWindowExW(0, L"CountingTool", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    wchar_t text[] = L"Undo";
    for (int round = 0; round < 2; ++round) {
        HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        TOOLINFOW tool{sizeof(TOOLINFOW), TTF_IDISHWND | TTF_SUBCLASS, owner, reinterpret_cast<UINT_PTR>(owner), {},
                       nullptr, text, 0, nullptr};
        ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
        if (round == 0)
            g_toolBeforeFilter = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolFilterOnTopProc)));
        DestroyWindow(tip);
        g_ownProcCalls = 0;
        SendMessageW(owner, WM_USER + 5, 0, 0);
        EXPECT_EQ(g_ownProcCalls, 1) << round;
    }
    DestroyWindow(owner);
}

TEST(ToolTip, TrackingTipsShowAtTheirPointAndCentredTipsBelowTheTool)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"ToolOwner", ToolOwnerProc);
    HWND owner = CreateWindowExW(0, L"ToolOwner", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    wchar_t text[] = L"Tracked";
    TOOLINFOW tracked{sizeof(TOOLINFOW), TTF_TRACK | TTF_ABSOLUTE, owner, 1, {}, nullptr, text, 0, nullptr};
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tracked)));
    TOOLINFOW centred{sizeof(TOOLINFOW), TTF_TRACK | TTF_CENTERTIP, owner, 2, {}, nullptr, text, 0, nullptr};
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&centred)));

    // The pointer never shows a tracking tool's tip.
    SendMessageW(tip, TTM_RELAYEVENT, 0, 0);
    MSG move{owner, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}, 0};
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    EXPECT_FALSE(WaitFor([&] { return IsWindowVisible(tip) != FALSE; }));

    g_tipNotices.clear();
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(150, 160));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tracked));
    EXPECT_TRUE(IsWindowVisible(tip));
    RECT r{};
    GetWindowRect(tip, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 160);
    EXPECT_EQ(g_tipNotices, (std::vector<UINT>{TTN_SHOW}));
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(170, 180)); // follows while active
    GetWindowRect(tip, &r);
    EXPECT_EQ(r.left, 170);
    EXPECT_EQ(r.top, 180);
    // No pop timer: the tip stays until it is switched off.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsWindowVisible(tip));
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tracked));
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(g_tipNotices.back(), TTN_POP);

    // Centred on the point.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(200, 150));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&centred));
    GetWindowRect(tip, &r);
    EXPECT_NEAR((r.left + r.right) / 2, 200, 1);
    EXPECT_EQ(r.top, 150);
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&centred));

    // A tool that is not tracking cannot be tracked.
    TOOLINFOW plain{sizeof(TOOLINFOW), 0, owner, 3, {0, 0, 10, 10}, nullptr, text, 0, nullptr};
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&plain));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&plain));
    EXPECT_FALSE(IsWindowVisible(tip));

    // A centred tool's tip sits below the middle of the tool.
    HWND button = CreateWindowExW(0, L"ToolOwner", L"", WS_CHILD | WS_VISIBLE, 40, 50, 100, 20, owner, nullptr, nullptr,
                                  nullptr);
    TOOLINFOW below{sizeof(TOOLINFOW), TTF_IDISHWND | TTF_CENTERTIP | TTF_SUBCLASS, owner,
                    reinterpret_cast<UINT_PTR>(button), {}, nullptr, text, 0, nullptr};
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&below));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tip) != FALSE; }));
    RECT tool{};
    GetWindowRect(button, &tool);
    GetWindowRect(tip, &r);
    EXPECT_NEAR((r.left + r.right) / 2, (tool.left + tool.right) / 2, 1);
    EXPECT_EQ(r.top, tool.bottom);
    DestroyWindow(owner);
}
