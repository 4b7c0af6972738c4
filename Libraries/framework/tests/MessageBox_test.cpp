#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Metrics.h"
#include "framework/win/HelpRecords.h"
#include "framework/gdi/Icons.h"

#include <gtest/gtest.h>

namespace {

// What the timer does to the box once it is up: a list of keys, then
// optionally a click on a button.
std::vector<WPARAM> g_keys;
int g_clickId = 0;
std::wstring g_seenText;

void CALLBACK_Answer(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Question");
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassNameOf(c) == L"Static")
            g_seenText = WindowTextOf(c);
    for (WPARAM key : g_keys)
        PostMessageW(GetFocus() ? GetFocus() : box, WM_KEYDOWN, key, 0);
    if (g_clickId)
        PostMessageW(GetDlgItem(box, g_clickId), BM_CLICK, 0, 0);
}

int Ask(UINT type, std::vector<WPARAM> keys, int clickId)
{
    TestApplication();
    g_keys = std::move(keys);
    g_clickId = clickId;
    SetTimer(nullptr, 0, 10, CALLBACK_Answer);
    return MessageBoxW(nullptr, L"Replace the file?", L"Question", type);
}

} // namespace

TEST(MessageBox, AnswersFollowTheButtonsTheDefaultAndEscape)
{
    Watchdog watchdog;
    EXPECT_EQ(Ask(MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, 0), IDNO);
    EXPECT_EQ(g_seenText, L"Replace the file?");
    EXPECT_EQ(Ask(MB_YESNO, {VK_RETURN}, 0), IDYES);
    EXPECT_EQ(Ask(MB_OK, {VK_ESCAPE}, 0), IDOK);
    EXPECT_EQ(Ask(MB_YESNOCANCEL, {VK_ESCAPE}, 0), IDCANCEL);
    // Without a Cancel button Escape does nothing; the click decides.
    EXPECT_EQ(Ask(MB_YESNO, {VK_ESCAPE}, IDYES), IDYES);
}

namespace {

HICON g_boxIcon = nullptr;
RECT g_iconRect{}, g_textRect{};

void CALLBACK_LookAtIcon(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Careful");
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    HWND icon = GetDlgItem(box, 20);
    g_boxIcon = icon ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) : nullptr;
    if (icon)
        GetWindowRect(icon, &g_iconRect);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassNameOf(c) == L"Static" && c != icon)
            GetWindowRect(c, &g_textRect);
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

} // namespace

TEST(MessageBox, TheIconOfTheTypeStandsLeftOfTheText)
{
    Watchdog watchdog;
    TestApplication();
    const struct {
        UINT type;
        WORD icon;
    } table[] = {{MB_ICONWARNING, IDI_WARNING}, {MB_ICONERROR, IDI_ERROR}, {MB_ICONINFORMATION, IDI_INFORMATION},
                 {MB_ICONQUESTION, IDI_QUESTION}};
    for (const auto& row : table) {
        g_boxIcon = nullptr;
        SetTimer(nullptr, 0, 10, CALLBACK_LookAtIcon);
        EXPECT_EQ(MessageBoxW(nullptr, L"The disk is almost full.", L"Careful", MB_OK | row.type), IDOK);
        HICON expected = LoadIconW(nullptr, MAKEINTRESOURCEW(row.icon));
        ASSERT_TRUE(expected);
        EXPECT_EQ(g_boxIcon, expected);
        EXPECT_GE(g_textRect.left, g_iconRect.right);
        EXPECT_GE(g_iconRect.right - g_iconRect.left, GetSystemMetrics(SM_CXICON));
    }
    // System icons are shared: destroying one leaves it usable.
    HICON warning = LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_WARNING));
    EXPECT_TRUE(DestroyIcon(warning));
    EXPECT_FALSE(IconImage(warning).isNull());
    // A box without an icon has no icon control.
    g_boxIcon = nullptr;
    g_iconRect = RECT{};
    SetTimer(nullptr, 0, 10, CALLBACK_LookAtIcon);
    EXPECT_EQ(MessageBoxW(nullptr, L"Plain.", L"Careful", MB_OK), IDOK);
    EXPECT_EQ(g_boxIcon, nullptr);
}

namespace {

std::vector<HELPINFO> g_helps;
bool g_helpWasOpen = false;

LRESULT HelpOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELP) {
        g_helps.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
        g_helpWasOpen = IsWindowVisible(static_cast<HWND>(g_helps.back().hItemHandle)) != FALSE;
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CALLBACK_HelpThenOk(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Helpful");
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    HWND help = GetDlgItem(box, IDHELP);
    if (help)
        SendMessageW(help, BM_CLICK, 0, 0);
    PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0); // OK and Help: Escape still answers OK
}

} // namespace

TEST(MessageBox, TheHelpButtonAsksTheOwnerAndKeepsTheBoxOpen)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"HelpOwner", HelpOwnerProc);
    HWND owner = CreateWindowExW(0, L"HelpOwner", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
    g_helps.clear();
    SetTimer(nullptr, 0, 10, CALLBACK_HelpThenOk);
    EXPECT_EQ(MessageBoxW(owner, L"Text", L"Helpful", MB_OK | MB_HELP), IDOK);
    ASSERT_EQ(g_helps.size(), 1u);
    EXPECT_EQ(g_helps[0].cbSize, sizeof(HELPINFO));
    EXPECT_EQ(g_helps[0].iContextType, HELPINFO_WINDOW);
    EXPECT_TRUE(g_helpWasOpen);
    DestroyWindow(owner);
}
