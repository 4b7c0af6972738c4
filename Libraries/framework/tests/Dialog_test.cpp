#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageLoop.h"
#include "platform/MulDiv.h"

#include <gtest/gtest.h>

namespace {

HMODULE TestModule()
{
    static HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    return module;
}

std::vector<WORD> g_commands;
int g_initCount = 0;

INT_PTR FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        ++g_initCount;
        if (lParam == 1) // a modal run that answers itself
            PostMessageW(GetDlgItem(hwnd, 201), WM_KEYDOWN, VK_RETURN, 0);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) // not the edit control's notices
            g_commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
            EndDialog(hwnd, 42);
        return TRUE;
    default:
        return FALSE;
    }
}

// Sends a key through the dialog's keyboard handling, as the modal loop does.
void Key(HWND dialog, WPARAM key, UINT message = WM_KEYDOWN)
{
    MSG msg{GetFocus(), message, key, 0, 0, {}, 0};
    if (!msg.hwnd)
        msg.hwnd = dialog;
    IsDialogMessageW(dialog, &msg);
}

HWND MakeForm()
{
    TestApplication();
    g_commands.clear();
    return CreateDialogParamW(TestModule(), MAKEINTRESOURCEW(200), nullptr, FormProc, 0);
}

} // namespace

TEST(Dialog, ItemsAreCreatedInTemplateOrderWithTheirClassesAndDialogUnits)
{
    Watchdog watchdog;
    HWND dialog = MakeForm();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ClassNameOf(dialog), L"#32770");
    EXPECT_EQ(WindowTextOf(dialog), L"Options");
    EXPECT_EQ(ClassNameOf(GetDlgItem(dialog, 201)), L"Edit");
    EXPECT_EQ(ClassNameOf(GetDlgItem(dialog, 202)), L"Button");
    std::vector<int> order;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        order.push_back(GetDlgCtrlID(c));
    EXPECT_EQ(order, (std::vector<int>{0xFFFF, 201, 202, 203, 204, 205, IDOK, IDCANCEL}));

    // Positions follow the font's base units.
    RECT unit{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &unit));
    EXPECT_GT(unit.right, 3);
    EXPECT_GT(unit.bottom, 10);
    RECT edit, client;
    GetWindowRect(GetDlgItem(dialog, 201), &edit);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(edit.left - origin.x, MulDiv(50, unit.right, 4));
    EXPECT_EQ(edit.top - origin.y, MulDiv(7, unit.bottom, 8));
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, MulDiv(200, unit.right, 4));
    // Every control got the dialog's font.
    EXPECT_NE(SendMessageW(GetDlgItem(dialog, 201), WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 201), WM_GETFONT, 0, 0), SendMessageW(dialog, WM_GETFONT, 0, 0));
    EXPECT_EQ(g_initCount > 0, true);
    DestroyWindow(dialog);
}

TEST(Dialog, TabMovesOverTabStopsAndArrowsWithinTheRadioGroup)
{
    Watchdog watchdog;
    HWND dialog = MakeForm();
    ASSERT_TRUE(dialog);
    // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 201));
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        Key(dialog, VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{202, 205, IDOK, IDCANCEL, 201}));

    SetFocus(GetDlgItem(dialog, 202));
    Key(dialog, VK_DOWN);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 203);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 203), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 202), BST_UNCHECKED);
    Key(dialog, VK_DOWN);
    Key(dialog, VK_DOWN); // wraps within the group
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 202);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 202), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 204), BST_UNCHECKED);

    // Alt+mnemonic clicks the check box.
    Key(dialog, L'r', WM_SYSCHAR);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 205), BST_CHECKED);
    DestroyWindow(dialog);
}

TEST(Dialog, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    Watchdog watchdog;
    HWND dialog = MakeForm();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SetFocus(GetDlgItem(dialog, 201));
    Key(dialog, VK_ESCAPE);
    EXPECT_EQ(g_commands, (std::vector<WORD>{IDCANCEL}));
    // On a push button, Enter presses that button.
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    Key(dialog, VK_RETURN);
    EXPECT_EQ(g_commands.back(), IDCANCEL);
    // Typing reaches the edit control through translation and dispatch.
    SetFocus(GetDlgItem(dialog, 201));
    Key(dialog, L'x', WM_CHAR);
    EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, 201)), L"x");
    SetDlgItemInt(dialog, 201, static_cast<UINT>(-17), TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 201, &ok, TRUE)), -17);
    EXPECT_TRUE(ok);
    SetDlgItemTextW(dialog, 201, L"12a");
    GetDlgItemInt(dialog, 201, &ok, TRUE);
    EXPECT_FALSE(ok);
    DestroyWindow(dialog);
}

TEST(Dialog, ModalRunEndsWithTheResultOfEndDialogAndReenablesTheOwner)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"OwnerWindow", DefWindowProcW);
    HWND owner = CreateWindowExW(0, L"OwnerWindow", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    g_commands.clear();
    const INT_PTR result = DialogBoxParamW(TestModule(), MAKEINTRESOURCEW(200), owner, FormProc, 1);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(g_commands, (std::vector<WORD>{IDOK}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"#32770", L"Options"), nullptr); // destroyed
    EXPECT_EQ(DialogBoxParamW(TestModule(), MAKEINTRESOURCEW(9999), owner, FormProc, 1), -1);
    DestroyWindow(owner);
}

TEST(Dialog, ControlsKeepTheirState)
{
    Watchdog watchdog;
    HWND dialog = CreateDialogParamW(TestModule(), MAKEINTRESOURCEW(3003), nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    HWND progress = GetDlgItem(dialog, 3005);
    ASSERT_TRUE(progress);
    SendMessageW(progress, PBM_SETRANGE32, 0, 1000);
    SendMessageW(progress, PBM_SETPOS, 1500, 0);
    EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0), 1000);
    SetDlgItemTextW(dialog, 3004, L"Copying");
    EXPECT_EQ(WindowTextOf(GetDlgItem(dialog, 3004)), L"Copying");
    // No procedure: the first tab stop (Cancel) has the focus.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    DestroyWindow(dialog);

    HWND parent = MakeForm();
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | 0x3, 0, 0, 100, 20, parent,
                                 reinterpret_cast<HMENU>(300), nullptr, nullptr);
    ASSERT_TRUE(combo);
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"One")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Two")), 1);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(WindowTextOf(combo), L"Two");
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"one")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 5, 0), CB_ERR);
    DestroyWindow(parent);
}

TEST(Dialog, EditControlsCutCopyAndPasteThroughTheClipboard)
{
    Watchdog watchdog;
    TestApplication();
    HWND dialog = MakeForm();
    HWND edit = GetDlgItem(dialog, 201);
    SetFocus(edit);
    for (wchar_t ch : std::wstring(L"abc"))
        SendMessageW(edit, WM_CHAR, ch, 0);
    SendMessageW(edit, WM_CHAR, 1, 0);  // Ctrl+A
    SendMessageW(edit, WM_CHAR, 24, 0); // Ctrl+X
    EXPECT_EQ(WindowTextOf(edit), L"");
    SendMessageW(edit, WM_CHAR, 22, 0); // Ctrl+V
    SendMessageW(edit, WM_CHAR, 22, 0);
    EXPECT_EQ(WindowTextOf(edit), L"abcabc");
    SendMessageW(edit, EM_LIMITTEXT, 7, 0);
    SendMessageW(edit, WM_PASTE, 0, 0); // cut at the limit
    EXPECT_EQ(WindowTextOf(edit), L"abcabca");
    DestroyWindow(dialog);
}
