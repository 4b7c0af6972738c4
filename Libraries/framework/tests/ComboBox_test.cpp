#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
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
        combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | type, 10, 10, 150, 120, parent,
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
        EXPECT_LE(comboRect.bottom - comboRect.top, 30); // the selection field, not the template's dropped height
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

namespace {

struct DrawCall {
    UINT itemID;
    UINT state;
    ULONG_PTR data;
};
std::vector<DrawCall> g_comboDraws;

LRESULT OwnerDrawParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (m->CtlType == ODT_COMBOBOX)
            m->itemHeight = 24;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (d->CtlType != ODT_COMBOBOX)
            return FALSE;
        g_comboDraws.push_back({d->itemID, d->itemState, d->itemData});
        // Each item in its own colour, from its data.
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(d->itemData));
        FillRect(d->hDC, &d->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(ComboBox, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"OwnerDrawComboParent", OwnerDrawParentProc);
    HWND parent = CreateWindowExW(0, L"OwnerDrawComboParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, L"ComboBox", L"",
                                 WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 10,
                                 150, 24, parent, reinterpret_cast<HMENU>(301), nullptr, nullptr);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(colours[i]));
    }
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    g_comboDraws.clear();
    HDC print = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateBitmap(150, 24, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(print, surface);
    SendMessageW(combo, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(print), PRF_CLIENT);
    EXPECT_EQ(GetPixel(print, 20, 12), RGB(0, 0, 255)); // the current item, drawn by the parent
    SelectObject(print, old);
    DeleteObject(surface);
    DeleteDC(print);
    ASSERT_FALSE(g_comboDraws.empty());
    EXPECT_EQ(g_comboDraws.back().itemID, 2u);
    EXPECT_TRUE(g_comboDraws.back().state & ODS_COMBOBOXEDIT);

    g_comboDraws.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    auto* list = qobject_cast<QListWidget*>(QApplication::activePopupWidget());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 24);
    const QImage shown = list->viewport()->grab().toImage();
    const QRect second = list->visualItemRect(list->item(1));
    EXPECT_EQ(shown.pixelColor(second.center()), QColor(0, 255, 0));
    const bool drewSecond = std::any_of(g_comboDraws.begin(), g_comboDraws.end(),
                                        [](const DrawCall& c) { return c.itemID == 1 && c.data == RGB(0, 255, 0); });
    EXPECT_TRUE(drewSecond);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(parent);
}

namespace {

WORD g_destroyOnNotice = 0;

LRESULT DestroyingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == 300 && HIWORD(wParam) == g_destroyOnNotice)
        DestroyWindow(reinterpret_cast<HWND>(lParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// A parent may destroy the control in its answer to any notice; the control
// touches none of its state afterwards (the sanitizer build shows a slip).
TEST(ComboBox, AParentDestroyingTheComboBoxInANoticeLeavesItUntouched)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"DestroyingComboParent", DestroyingParentProc);
    struct Case {
        DWORD type;
        WORD notice;
        bool byList; // chosen in the dropped list, else by an arrow key
    };
    for (const Case& c : {Case{CBS_DROPDOWN, CBN_SELENDOK, true}, Case{CBS_DROPDOWNLIST, CBN_CLOSEUP, true},
                          Case{CBS_DROPDOWN, CBN_SELCHANGE, false}, Case{CBS_DROPDOWNLIST, CBN_SELCHANGE, false}}) {
        HWND parent = CreateWindowExW(0, L"DestroyingComboParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                      nullptr, nullptr, nullptr);
        HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | c.type, 10, 10, 150, 120, parent,
                                     reinterpret_cast<HMENU>(300), nullptr, nullptr);
        for (const wchar_t* item : {L"One", L"Two", L"Three"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        g_destroyOnNotice = c.notice;
        if (c.byList) {
            SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
            ASSERT_TRUE(OpenList());
            KeyToPopup(Qt::Key_Down);
            KeyToPopup(Qt::Key_Return);
        } else {
            SendMessageW(combo, WM_KEYDOWN, 0x28 /* down */, 0);
        }
        EXPECT_FALSE(IsWindow(combo)) << c.notice;
        EXPECT_FALSE(OpenList());
        g_destroyOnNotice = 0;
        DestroyWindow(parent);
    }
}
