#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"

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
