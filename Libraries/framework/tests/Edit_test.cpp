#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/WrappedWidget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<WORD, WORD>> g_notices; // (id, code)
HBRUSH g_editBrush = nullptr;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        g_notices.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
        if (g_editBrush) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
            return reinterpret_cast<LRESULT>(g_editBrush);
        }
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

WNDPROC g_editBase = nullptr;
int g_swallowedDigits = 0;

// A key filter by subclassing, as dialogs use for name fields.
LRESULT NoDigitsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && wParam >= '0' && wParam <= '9') {
        ++g_swallowedDigits;
        return 0;
    }
    return CallWindowProcW(g_editBase, hwnd, message, wParam, lParam);
}

void DrainPosted()
{
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        PumpMessage(msg);
}

// Types through Qt, as a person does: the key reaches the focused widget.
void Type(HWND edit, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* widget = WrappedWidgetOf(edit);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &up);
    DrainPosted();
}

struct Form {
    HWND parent = nullptr;
    HWND edit = nullptr;
    Form(DWORD editStyle, int height = 24)
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"EditParent", ParentProc);
        parent = CreateWindowExW(0, L"EditParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                 nullptr);
        edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"start", WS_CHILD | WS_VISIBLE | editStyle, 10, 10, 200, height,
                               parent, reinterpret_cast<HMENU>(77), nullptr, nullptr);
        g_notices.clear();
    }
    ~Form() { DestroyWindow(parent); }
};

int CountOf(WORD code)
{
    return static_cast<int>(std::count_if(g_notices.begin(), g_notices.end(), [code](auto n) { return n.second == code; }));
}

} // namespace

TEST(Edit, WrapsAQtWidgetOverItsClientAreaAndKeepsTheWindowTextInStep)
{
    Watchdog watchdog;
    Form form(ES_AUTOHSCROLL);
    auto* line = dynamic_cast<QLineEdit*>(WrappedWidgetOf(form.edit));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "start");
    EXPECT_EQ(line->geometry(), QRect(2, 2, 196, 20)); // inside the client edge
    SetWindowTextW(form.edit, L"new text");
    EXPECT_EQ(line->text(), "new text");
    EXPECT_EQ(CountOf(EN_CHANGE), 1);
    // A change made in the widget (an input method commits there) reaches
    // the window text and the parent.
    g_notices.clear();
    line->setText("typed");
    EXPECT_EQ(WindowTextOf(form.edit), L"typed");
    EXPECT_EQ(CountOf(EN_UPDATE), 1);
    EXPECT_EQ(CountOf(EN_CHANGE), 1);
    // Destroying the window takes the widget with it.
    DestroyWindow(form.edit);
    EXPECT_EQ(WrappedWidgetOf(form.edit), nullptr);
}

TEST(Edit, QtKeysRunThroughTheWindowProcedureSoASubclassCanFilterCharacters)
{
    Watchdog watchdog;
    Form form(ES_AUTOHSCROLL);
    g_editBase = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(form.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoDigitsProc)));
    g_swallowedDigits = 0;
    SetFocus(form.edit);
    EXPECT_EQ(WrappedWidgetOf(form.edit)->window()->focusWidget(), WrappedWidgetOf(form.edit));
    SendMessageW(form.edit, EM_SETSEL, 0, -1);
    Type(form.edit, Qt::Key_A, "a");
    Type(form.edit, Qt::Key_1, "1");
    Type(form.edit, Qt::Key_B, "b");
    EXPECT_EQ(WindowTextOf(form.edit), L"ab");
    EXPECT_EQ(g_swallowedDigits, 1);
    // Caret keys are the widget's: Shift+Home selects back to the start.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(WrappedWidgetOf(form.edit), &shiftDown);
    Type(form.edit, Qt::Key_Home, "", Qt::ShiftModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(WrappedWidgetOf(form.edit), &shiftUp);
    DWORD start = 9, end = 9;
    SendMessageW(form.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    Type(form.edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(WindowTextOf(form.edit), L"");
}

TEST(Edit, SentMouseMessagesSelectWithTheWidgetsOwnHandling)
{
    Watchdog watchdog;
    Form form(ES_AUTOHSCROLL);
    SetWindowTextW(form.edit, L"one two three");
    // A double click selects a word; a drag selects a range.
    SendMessageW(form.edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 5));
    EXPECT_EQ(GetFocus(), form.edit);
    SendMessageW(form.edit, WM_LBUTTONUP, 0, MAKELPARAM(3, 5));
    SendMessageW(form.edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 5));
    SendMessageW(form.edit, WM_LBUTTONUP, 0, MAKELPARAM(3, 5));
    DWORD start = 0, end = 0;
    SendMessageW(form.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    SendMessageW(form.edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 5));
    SendMessageW(form.edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 5));
    SendMessageW(form.edit, WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
    SendMessageW(form.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 13u);
}

TEST(Edit, MultipleLinesCountLineBreaksAsTwoCharactersAndScroll)
{
    Watchdog watchdog;
    Form form(ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 60);
    ASSERT_TRUE(dynamic_cast<QPlainTextEdit*>(WrappedWidgetOf(form.edit)));
    std::wstring text;
    for (int i = 0; i < 40; ++i)
        text += L"line " + std::to_wstring(i) + L"\r\n";
    text += L"last \U0001F600";
    SetWindowTextW(form.edit, text.c_str());
    EXPECT_EQ(WindowTextOf(form.edit), text);
    EXPECT_EQ(SendMessageW(form.edit, EM_GETLINECOUNT, 0, 0), 41);
    // Selecting the second line in window positions (after "line 0\r\n").
    SendMessageW(form.edit, EM_SETSEL, 8, 14);
    const wchar_t replacement[] = L"LINE 1\r\nextra";
    SendMessageW(form.edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replacement));
    EXPECT_EQ(WindowTextOf(form.edit).substr(0, 29), L"line 0\r\nLINE 1\r\nextra\r\nline 2");
    // The emoji is one character, as wide text counts it.
    SendMessageW(form.edit, EM_SETSEL, 0, -1);
    DWORD start = 0, end = 0;
    SendMessageW(form.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, static_cast<DWORD>(WindowTextOf(form.edit).size()));
    // The window's scroll bar follows the text and drives it.
    QCoreApplication::processEvents();
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(form.edit, SB_VERT, &info);
    EXPECT_GT(info.nMax, 30);
    SendMessageW(form.edit, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
    EXPECT_EQ(SendMessageW(form.edit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    EXPECT_EQ(GetScrollPos(form.edit, SB_VERT), 5);
}

TEST(Edit, ParentColoursAndTheFontReachTheWidget)
{
    Watchdog watchdog;
    g_editBrush = CreateSolidBrush(RGB(255, 255, 200));
    {
        Form form(ES_AUTOHSCROLL);
        QWidget* widget = WrappedWidgetOf(form.edit);
        ApplyParentColors(form.edit, WM_CTLCOLOREDIT); // what every paint does first
        EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(255, 255, 200));
        EXPECT_EQ(widget->palette().color(QPalette::Text), QColor(0, 0, 255));
        LOGFONTW lf{};
        lf.lfHeight = -20;
        const std::u16string face = u"DejaVu Sans";
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        HFONT font = CreateFontIndirectW(&lf);
        SendMessageW(form.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(widget->font().pixelSize(), 20);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(form.edit, WM_GETFONT, 0, 0)), font);
        DestroyWindow(form.parent);
        DeleteObject(font);
    }
    DeleteObject(g_editBrush);
    g_editBrush = nullptr;
}

// The limit holds back typing only: a lower limit leaves the text there is,
// and text set by code is never cut (a dialog would save the cut text).
TEST(Edit, TheLengthLimitNeverCutsTextAlreadyThereOrSetByCode)
{
    Watchdog watchdog;
    Form form(ES_AUTOHSCROLL);
    auto* line = dynamic_cast<QLineEdit*>(WrappedWidgetOf(form.edit));
    ASSERT_TRUE(line);
    SetWindowTextW(form.edit, L"hello world");
    SendMessageW(form.edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageW(form.edit, EM_GETLIMITTEXT, 0, 0), 5);
    EXPECT_EQ(WindowTextOf(form.edit), L"hello world");
    EXPECT_EQ(line->text(), "hello world");
    g_notices.clear();
    SendMessageW(form.edit, EM_SETSEL, 11, 11);
    SendMessageW(form.edit, WM_CHAR, L'x', 0); // no room to type
    EXPECT_EQ(WindowTextOf(form.edit), L"hello world");
    EXPECT_EQ(CountOf(EN_MAXTEXT), 1);

    // Longer than the widget's own maximum.
    const std::wstring longText(40000, L'a');
    SendMessageW(form.edit, EM_LIMITTEXT, 0, 0);
    SetWindowTextW(form.edit, longText.c_str());
    EXPECT_EQ(line->text().size(), 40000);
    SendMessageW(form.edit, EM_SETSEL, 0, 1);
    SendMessageW(form.edit, WM_CHAR, 0x08, 0); // backspace removes the selected character
    EXPECT_EQ(GetWindowTextLengthW(form.edit), 39999);
}
