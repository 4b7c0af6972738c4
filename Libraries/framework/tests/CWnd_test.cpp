#include "TestSupport.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr UINT ID_CHILD = 17;
constexpr UINT ID_MENU_COMMAND = 500;
constexpr UINT ID_GREYED_COMMAND = 501;
constexpr UINT NM_PICK = static_cast<UINT>(-20);
constexpr UINT NM_PASS = static_cast<UINT>(-21);
constexpr WORD CODE_TOUCH = 9;

std::vector<std::string> g_calls;

class CReflectingChild : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnPickReflect(NMHDR*, LRESULT* result)
    {
        g_calls.push_back("child pick");
        *result = 5;
    }
    BOOL OnPassReflect(NMHDR*, LRESULT*)
    {
        g_calls.push_back("child pass");
        return FALSE; // the parent gets it too
    }
    void OnTouchReflect() { g_calls.push_back("child touch"); }
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_NOTIFY_REFLECT(NM_PICK, OnPickReflect)
    ON_NOTIFY_REFLECT_EX(NM_PASS, OnPassReflect)
    ON_CONTROL_REFLECT(CODE_TOUCH, OnTouchReflect)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    BOOL swallowKeys = FALSE;
    void OnPick(NMHDR*, LRESULT*) { g_calls.push_back("parent pick"); }
    void OnPass(NMHDR*, LRESULT* result)
    {
        g_calls.push_back("parent pass");
        *result = 8;
    }
    void OnTouch() { g_calls.push_back("parent touch"); }
    void OnMenuCommand() { g_calls.push_back("menu"); }
    void OnGreyedCommand() { g_calls.push_back("greyed"); }
    void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(FALSE); }
    LRESULT OnUser(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        g_calls.push_back("parent pretranslate");
        return swallowKeys && msg->message == WM_KEYDOWN;
    }
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_NOTIFY(NM_PICK, ID_CHILD, OnPick)
    ON_NOTIFY(NM_PASS, ID_CHILD, OnPass)
    ON_CONTROL(CODE_TOUCH, ID_CHILD, OnTouch)
    ON_COMMAND(ID_MENU_COMMAND, OnMenuCommand)
    ON_COMMAND(ID_GREYED_COMMAND, OnGreyedCommand)
    ON_UPDATE_COMMAND_UI(ID_GREYED_COMMAND, OnUpdateGreyed)
    ON_MESSAGE(WM_USER + 3, OnUser)
END_MESSAGE_MAP()

struct Family {
    CParentWnd parent;
    CReflectingChild child;
    Family()
    {
        TestApplication();
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        EXPECT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 50, 20}, &parent, ID_CHILD));
        g_calls.clear();
    }
    LRESULT Notify(UINT code)
    {
        NMHDR header{child.m_hWnd, ID_CHILD, code};
        return parent.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&header));
    }
};

} // namespace

TEST(CWnd, NotificationsAreOfferedToTheChildFirst)
{
    Watchdog watchdog;
    Family f;
    EXPECT_EQ(f.Notify(NM_PICK), 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child pick"}));

    g_calls.clear();
    EXPECT_EQ(f.Notify(NM_PASS), 8);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child pass", "parent pass"}));

    g_calls.clear();
    f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, CODE_TOUCH), reinterpret_cast<LPARAM>(f.child.m_hWnd));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child touch"}));

    // Without a child object the parent's map answers.
    g_calls.clear();
    HWND raw = CreateWindowExW(0, AfxDefaultWindowClass(), L"", WS_CHILD, 0, 0, 5, 5, f.parent.m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CHILD)), nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, CODE_TOUCH), reinterpret_cast<LPARAM>(raw));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent touch"}));
}

TEST(CWnd, MenuCommandsRunOnlyWhenEnabledAndMessagesReachTheMap)
{
    Watchdog watchdog;
    Family f;
    f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MENU_COMMAND, 0), 0);
    f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GREYED_COMMAND, 1), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(f.parent.SendMessage(WM_USER + 3, 21), 42);
}

TEST(CWnd, PreTranslationWalksUpTheParents)
{
    Watchdog watchdog;
    Family f;
    MSG msg{f.child.m_hWnd, WM_KEYDOWN, 'A', 0, 0, POINT{0, 0}, 0};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(nullptr, &msg));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent pretranslate"}));
    f.parent.swallowKeys = TRUE;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(nullptr, &msg));
    // Stopping at the child keeps the parent out.
    g_calls.clear();
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(f.child.m_hWnd, &msg));
    EXPECT_TRUE(g_calls.empty());
}

namespace {

int g_rawProcCalls = 0;
LRESULT RawProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 9) {
        ++g_rawProcCalls;
        return 77;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TEST(CWnd, SubclassingTemporaryObjectsAndDestruction)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"AfxRawTestWindow", RawProc);
    HWND raw = CreateWindowExW(0, L"AfxRawTestWindow", L"raw", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(raw, nullptr);

    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CWnd::FromHandle(raw), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    {
        CParentWnd object;
        ASSERT_TRUE(object.SubclassWindow(raw));
        EXPECT_EQ(CWnd::FromHandle(raw), &object);
        EXPECT_FALSE(CWnd().SubclassWindow(raw)); // one permanent object per window
        // Messages without a map entry reach the former procedure.
        EXPECT_EQ(SendMessageW(raw, WM_USER + 9, 0, 0), 77);
        EXPECT_EQ(SendMessageW(raw, WM_USER + 3, 4, 0), 8);
        EXPECT_EQ(object.UnsubclassWindow(), raw);
        EXPECT_EQ(SendMessageW(raw, WM_USER + 3, 4, 0), 0);
    }
    EXPECT_TRUE(IsWindow(raw));

    {
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owned", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        raw = owner.m_hWnd;
    }
    // An object that goes away destroys its live window.
    EXPECT_FALSE(IsWindow(raw));
    CWnd::DeleteTempMap();
    EXPECT_EQ(CWnd::FromHandle(raw), nullptr);
}

namespace {

class CNestingWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    CWnd inner;
    int OnCreate(CREATESTRUCTW*)
    {
        return inner.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 10, 10}, this, ID_CHILD) ? 0 : -1;
    }
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

// A window that creates its children while it is being created: both
// creation hooks are installed at once, and each object is bound to its
// own window.
TEST(CWnd, WindowsCreatedDuringCreationAreBoundToTheirObjects)
{
    Watchdog watchdog;
    TestApplication();
    CNestingWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, L"Outer", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(outer.inner.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.m_hWnd), &outer);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.inner.m_hWnd), &outer.inner);
    EXPECT_EQ(::GetParent(outer.inner.m_hWnd), outer.m_hWnd);
    outer.DestroyWindow();
}

namespace {

WNDPROC g_laterSuper = nullptr;
LRESULT LaterSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 10)
        return 55;
    return CallWindowProcW(g_laterSuper, hwnd, message, wParam, lParam);
}

} // namespace

// Another subclass put on top of ours must survive our going away, and the
// window's own procedure must stay reachable through it.
TEST(CWnd, UnsubclassingUnderALaterSubclassKeepsTheChain)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"AfxRawTestWindow", RawProc);
    HWND raw = CreateWindowExW(0, L"AfxRawTestWindow", L"raw", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    CParentWnd object;
    ASSERT_TRUE(object.SubclassWindow(raw));
    g_laterSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(raw, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclassProc)));
    EXPECT_EQ(object.UnsubclassWindow(), raw);

    EXPECT_EQ(SendMessageW(raw, WM_USER + 10, 0, 0), 55); // the later subclass still sees its messages
    EXPECT_EQ(SendMessageW(raw, WM_USER + 9, 0, 0), 77);  // and the window's own procedure is behind it
    EXPECT_EQ(SendMessageW(raw, WM_USER + 3, 4, 0), 0);   // our map no longer answers

    // A new object takes the old place in the chain, under the later one.
    CParentWnd again;
    ASSERT_TRUE(again.SubclassWindow(raw));
    EXPECT_EQ(SendMessageW(raw, WM_USER + 3, 4, 0), 8);
    EXPECT_EQ(SendMessageW(raw, WM_USER + 9, 0, 0), 77);
    EXPECT_EQ(SendMessageW(raw, WM_USER + 10, 0, 0), 55);
    EXPECT_EQ(again.UnsubclassWindow(), raw);

    // The later subclass leaves: the window's own procedure still answers.
    SetWindowLongPtrW(raw, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_laterSuper));
    EXPECT_EQ(SendMessageW(raw, WM_USER + 9, 0, 0), 77);
    DestroyWindow(raw);
}

// A temporary object the caller still holds stays usable when a permanent
// object takes the window over (GetDlgItem, then DDX_Control).
TEST(CWnd, TemporaryObjectOutlivesTheWindowsSubclassing)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"AfxRawTestWindow", RawProc);
    HWND raw = CreateWindowExW(0, L"AfxRawTestWindow", L"raw", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    {
        CParentWnd object;
        ASSERT_TRUE(object.SubclassWindow(raw));
        EXPECT_EQ(CWnd::FromHandle(raw), &object);
        EXPECT_EQ(temporary->m_hWnd, raw);
        EXPECT_EQ(temporary->SendMessage(WM_USER + 3, 4, 0), 8);
        object.UnsubclassWindow();
    }
    DestroyWindow(raw);
    CWnd::DeleteTempMap();
    EXPECT_EQ(CWnd::FromHandle(raw), nullptr);
}

namespace {

int g_ncDestroyedByClass = 0;
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
        ++g_ncDestroyedByClass;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Goes away as soon as its window starts to go.
class CSelfDeletingControl : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnDestroy() { delete this; }
};

BEGIN_MESSAGE_MAP(CSelfDeletingControl, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

} // namespace

// A subclassing object deleted while its window is being destroyed cannot
// destroy it again; the window's own procedure must still get the rest of
// its messages.
TEST(CWnd, AnObjectDeletedDuringItsWindowsDestructionGivesBackTheProcedure)
{
    Watchdog watchdog;
    TestApplication();
    RegisterTestClass(L"AfxCountingTestWindow", CountingProc);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    HWND control = CreateWindowExW(0, L"AfxCountingTestWindow", L"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE((new CSelfDeletingControl)->SubclassWindow(control));
    g_ncDestroyedByClass = 0;
    DestroyWindow(control);
    EXPECT_FALSE(IsWindow(control));
    parent.DestroyWindow();
    EXPECT_EQ(g_ncDestroyedByClass, 1);
}

namespace {

constexpr UINT ID_CLOSES_WINDOW = 710;
int g_commandsRun = 0;

// A window that deletes itself when destroyed and whose update handler
// destroys it: the command must not then run on the deleted object.
class CClosingWnd : public CWnd, public WipedWhenDeleted<CClosingWnd> {
    DECLARE_MESSAGE_MAP()
public:
    void OnUpdateCloses(CCmdUI*) { DestroyWindow(); }
    void OnCloses() { ++g_commandsRun; }
    void PostNcDestroy() override { delete this; }
};

BEGIN_MESSAGE_MAP(CClosingWnd, CWnd)
    ON_UPDATE_COMMAND_UI(ID_CLOSES_WINDOW, OnUpdateCloses)
    ON_COMMAND(ID_CLOSES_WINDOW, OnCloses)
END_MESSAGE_MAP()

} // namespace

TEST(CWnd, CommandDoesNotRunWhenItsUpdateHandlerDestroyedTheWindow)
{
    TestApplication();
    g_commandsRun = 0;
    auto* wnd = new CClosingWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"closing", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    const HWND hwnd = wnd->m_hWnd;
    EXPECT_EQ(1, ::SendMessageW(hwnd, WM_COMMAND, ID_CLOSES_WINDOW, 0));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(0, g_commandsRun);
}
