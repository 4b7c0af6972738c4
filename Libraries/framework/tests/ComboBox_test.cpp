#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/WrappedWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_F4 = 0x73;

std::vector<WORD> g_comboNotices;

LRESULT ComboParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == 300)
        g_comboNotices.push_back(HIWORD(wParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

WNDPROC g_comboEditBase = nullptr;
int g_comboEditChars = 0;

LRESULT CountingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        ++g_comboEditChars;
    return CallWindowProcW(g_comboEditBase, hwnd, message, wParam, lParam);
}

struct ComboForm {
    HWND parent = nullptr;
    HWND combo = nullptr;
    explicit ComboForm(DWORD type)
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"ComboParent", ComboParentProc);
        parent = CreateWindowExW(0, L"ComboParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                 nullptr);
        combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | type, 10, 10, 150, 22, parent,
                                reinterpret_cast<HMENU>(300), nullptr, nullptr);
        for (const wchar_t* item : {L"One", L"Two", L"Three"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        g_comboNotices.clear();
    }
    ~ComboForm() { DestroyWindow(parent); }
};

QListWidget* OpenList() { return qobject_cast<QListWidget*>(QApplication::activePopupWidget()); }

void KeyToPopup(int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(QApplication::activePopupWidget(), &down);
}

} // namespace

TEST(ComboBox, TheEditPartIsAnEditWindowThatCodeCanSubclass)
{
    Watchdog watchdog;
    ComboForm form(CBS_DROPDOWN);
    HWND edit = FindWindowExW(form.combo, nullptr, L"Edit", nullptr);
    ASSERT_TRUE(edit);
    EXPECT_EQ(GetDlgCtrlID(edit), kComboEditId);
    g_comboEditBase = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingEditProc)));
    g_comboEditChars = 0;
    SetFocus(form.combo);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(g_comboNotices, (std::vector<WORD>{CBN_SETFOCUS}));
    g_comboNotices.clear();
    SendMessageW(edit, WM_CHAR, 'T', 0);
    SendMessageW(edit, WM_CHAR, 'w', 0);
    EXPECT_EQ(g_comboEditChars, 2);
    EXPECT_EQ(WindowTextOf(form.combo), L"Tw");
    EXPECT_EQ(std::count(g_comboNotices.begin(), g_comboNotices.end(), CBN_EDITCHANGE), 2);
    // Choosing an item shows it in the edit part without an edit notice.
    g_comboNotices.clear();
    SendMessageW(form.combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(WindowTextOf(edit), L"Three");
    EXPECT_TRUE(g_comboNotices.empty());
    // Arrow keys in the edit part move through the list.
    SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(SendMessageW(form.combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(WindowTextOf(form.combo), L"Two");
    EXPECT_EQ(g_comboNotices, (std::vector<WORD>{CBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(form.combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"on")), 0);
    EXPECT_EQ(WindowTextOf(form.combo), L"One");
}

TEST(ComboBox, TheListDropsDownAndTheChoiceReachesTheParent)
{
    Watchdog watchdog;
    for (DWORD type : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        ComboForm form(type);
        SendMessageW(form.combo, CB_SETCURSEL, 0, 0);
        SendMessageW(form.combo, CB_SHOWDROPDOWN, TRUE, 0);
        EXPECT_EQ(SendMessageW(form.combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
        QListWidget* list = OpenList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 0);
        RECT comboRect{};
        GetWindowRect(form.combo, &comboRect);
        EXPECT_EQ(list->geometry().top(), comboRect.bottom);
        KeyToPopup(Qt::Key_Down);
        KeyToPopup(Qt::Key_Return);
        EXPECT_EQ(SendMessageW(form.combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        EXPECT_EQ(SendMessageW(form.combo, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(WindowTextOf(form.combo), L"Two");
        EXPECT_EQ(g_comboNotices,
                  (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
        // Escape dismisses the list and keeps the selection.
        g_comboNotices.clear();
        SendMessageW(form.combo, WM_KEYDOWN, VK_F4, 0);
        ASSERT_TRUE(OpenList());
        KeyToPopup(Qt::Key_Escape);
        EXPECT_FALSE(OpenList());
        EXPECT_EQ(SendMessageW(form.combo, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(g_comboNotices, (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
        // A list left open closes with its window.
        SendMessageW(form.combo, CB_SHOWDROPDOWN, TRUE, 0);
    }
    EXPECT_FALSE(OpenList());
}
