#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/win/NotifyRecords.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Seen {
    UINT message;
    int a; // iPos, or the scroll code
    int b; // iDelta, or the position
};
std::vector<Seen> g_seen;
bool g_refuse = false;

LRESULT UpDownParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* n = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (n->hdr.code == UDN_DELTAPOS) {
            g_seen.push_back({message, n->iPos, n->iDelta});
            return g_refuse ? TRUE : FALSE;
        }
    }
    if (message == WM_VSCROLL)
        g_seen.push_back({message, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam))});
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Click(HWND updown, bool up)
{
    RECT r;
    GetClientRect(updown, &r);
    const LPARAM at = MAKELPARAM(2, up ? 1 : r.bottom - 2);
    SendMessageW(updown, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(updown, WM_LBUTTONUP, 0, at);
}

} // namespace

TEST(UpDown, ArrowsStepWithinTheRangeAskTheParentAndShowInTheBuddy)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"UpDownParent", UpDownParentProc);
    HWND parent = CreateWindowExW(0, L"UpDownParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 22, parent, nullptr, nullptr, nullptr);
    HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                  WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 16, 22,
                                  parent, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_TRUE(updown);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown, UDM_GETBUDDY, 0, 0)), edit);
    RECT e{}, u{};
    GetWindowRect(edit, &e);
    GetWindowRect(updown, &u);
    EXPECT_EQ(e.right, u.left); // beside the buddy, which made room
    EXPECT_EQ(e.right - e.left + u.right - u.left, 80);
    int low = 0, high = 0;
    SendMessageW(updown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 100); // the default range runs downwards
    EXPECT_EQ(high, 0);

    SendMessageW(updown, UDM_SETRANGE32, 0, 100000); // beyond 16 bits
    SendMessageW(updown, UDM_SETPOS32, 0, 99999);
    EXPECT_EQ(WindowTextOf(edit), L"99999");
    g_seen.clear();
    Click(updown, true);
    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 100000);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].message, (UINT)WM_NOTIFY);
    EXPECT_EQ(g_seen[0].a, 99999);
    EXPECT_EQ(g_seen[0].b, 1);
    EXPECT_EQ(g_seen[1].message, (UINT)WM_VSCROLL);
    EXPECT_EQ(g_seen[1].a, SB_THUMBPOSITION);
    EXPECT_EQ(g_seen[2].a, SB_ENDSCROLL);
    Click(updown, true); // at the top end without UDS_WRAP
    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 100000);

    // The parent may refuse a step.
    g_refuse = true;
    Click(updown, false);
    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 100000);
    g_refuse = false;
    Click(updown, false);
    EXPECT_EQ(WindowTextOf(edit), L"99999");

    // A number typed into the buddy is where the next step starts; text
    // that is no number is reported.
    SetWindowTextW(edit, L"500");
    Click(updown, false);
    EXPECT_EQ(WindowTextOf(edit), L"499");
    // Arrow keys in the buddy step too.
    SendMessageW(edit, WM_KEYDOWN, 0x26, 0);
    EXPECT_EQ(WindowTextOf(edit), L"500");
    SetWindowTextW(edit, L"five");
    BOOL failed = FALSE;
    SendMessageW(updown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
    EXPECT_TRUE(failed);
    DestroyWindow(parent);
}

namespace {

HWND g_updownToDestroy = nullptr;

LRESULT BuddyWatchingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && g_updownToDestroy)
        DestroyWindow(std::exchange(g_updownToDestroy, nullptr));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// The buddy's new text reaches the parent, which may destroy the up-down
// control there; the control reads none of its freed state afterwards (the
// sanitizer build shows a slip), and the buddy keeps working.
TEST(UpDown, AParentDestroyingTheControlWhenTheBuddyChangesLeavesItUntouched)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"BuddyWatchingParent", BuddyWatchingParentProc);
    HWND parent = CreateWindowExW(0, L"BuddyWatchingParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 22, parent, nullptr, nullptr, nullptr);
    HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                  WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 16, 22,
                                  parent, reinterpret_cast<HMENU>(6), nullptr, nullptr);
    ASSERT_TRUE(updown);
    SendMessageW(updown, UDM_SETRANGE32, 0, 10);
    SendMessageW(updown, UDM_SETPOS32, 0, 5);
    g_updownToDestroy = updown;
    SendMessageW(edit, WM_KEYDOWN, 0x26 /* up */, 0);
    EXPECT_FALSE(IsWindow(updown));
    EXPECT_EQ(WindowTextOf(edit), L"6");
    SendMessageW(edit, WM_KEYDOWN, 0x26, 0); // no control behind it any more
    SendMessageW(edit, WM_CHAR, L'7', 0);
    EXPECT_EQ(WindowTextOf(edit), L"76");
    g_updownToDestroy = nullptr;
    DestroyWindow(parent);
}

namespace {

WNDPROC g_editBeforeFilter = nullptr;

LRESULT FilterOnTopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_editBeforeFilter, hwnd, message, wParam, lParam);
}

} // namespace

// Code subclasses the buddy after the control hooked it, then the control
// goes first: the buddy's own procedure still gets its messages, and a new
// control can take the buddy over without a loop in the chain.
TEST(UpDown, ABuddySubclassedAfterTheControlKeepsItsOwnProcedureWhenTheControlGoes)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"UpDownParent", UpDownParentProc);
    HWND parent = CreateWindowExW(0, L"UpDownParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 22, parent, nullptr, nullptr, nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS;
    HWND first = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, style, 0, 0, 16, 22, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(first);
    g_editBeforeFilter = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FilterOnTopProc)));
    DestroyWindow(first);
    SendMessageW(edit, WM_CHAR, L'4', 0);
    EXPECT_EQ(WindowTextOf(edit), L"4");

    HWND second = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, style, 0, 0, 16, 22, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(second);
    SendMessageW(second, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(second, UDM_SETRANGE32, 0, 10);
    g_seen.clear();
    SendMessageW(edit, WM_KEYDOWN, 0x26 /* up */, 0);
    EXPECT_EQ(WindowTextOf(edit), L"5");
    DestroyWindow(second);
    SendMessageW(edit, WM_CHAR, L'1', 0);
    EXPECT_EQ(WindowTextOf(edit), L"15");
    DestroyWindow(parent);
}
