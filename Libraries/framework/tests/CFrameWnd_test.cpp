#include "TestSupport.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/afx/CWinApp.h"
#include "framework/user/Menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

bool g_frameDeleted = false;
std::vector<std::string> g_routes;
int g_idleUpdates = 0;

constexpr UINT ID_PANE_ONLY = 600;
constexpr UINT ID_FRAME_ONLY = 601;
constexpr UINT ID_APP_ONLY = 602;

class CTestFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    ~CTestFrame() override { g_frameDeleted = true; }
    void OnFrameOnly() { g_routes.push_back("frame"); }
    void OnPaneOnly() { g_routes.push_back("frame has it too"); }
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++g_idleUpdates;
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(ID_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_PANE_ONLY, OnPaneOnly)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CTestPane : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnPaneOnly() { g_routes.push_back("pane"); }
};

BEGIN_MESSAGE_MAP(CTestPane, CWnd)
    ON_COMMAND(ID_PANE_ONLY, OnPaneOnly)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CTestApp() : CWinApp(L"Test") {}
    void OnAppOnly() { g_routes.push_back("app"); }
    BOOL OnIdle(LONG count) override
    {
        const BOOL more = CWinApp::OnIdle(count);
        if (!more && m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
        return more;
    }
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
END_MESSAGE_MAP()

} // namespace

TEST(CFrameWnd, LaysOutBarsAndPaneAndRoutesCommands)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    g_frameDeleted = false;
    auto* frame = new CTestFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
    EXPECT_EQ(app.Frames().size(), 1u);
    auto* pane = new CTestPane;
    ASSERT_TRUE(pane->Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 1, 1}, frame, AFX_IDW_PANE_FIRST));
    CWnd toolbar, status;
    ASSERT_TRUE(toolbar.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 10, 24}, frame, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(status.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 10, 20}, frame, AFX_IDW_STATUS_BAR));
    frame->RecalcLayout();

    RECT client{};
    frame->GetClientRect(&client);
    const RECT top = RectInParent(toolbar.m_hWnd);
    const RECT bottom = RectInParent(status.m_hWnd);
    const RECT middle = RectInParent(pane->m_hWnd);
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.right, client.right);
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(middle.top, 24);
    EXPECT_EQ(middle.bottom, client.bottom - 20);
    EXPECT_EQ(middle.right, client.right);

    g_routes.clear();
    for (UINT id : {ID_PANE_ONLY, ID_FRAME_ONLY, ID_APP_ONLY})
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    EXPECT_EQ(g_routes, (std::vector<std::string>{"pane", "frame", "app"}));

    // Closing destroys the window and the frame deletes itself.
    toolbar.DestroyWindow();
    status.DestroyWindow();
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(g_frameDeleted);
    EXPECT_TRUE(app.Frames().empty());
    delete pane; // a plain window object is its owner's to delete
}

TEST(CWinApp, RunUpdatesFramesWhenIdleAndEndsWithTheMainWindow)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    g_frameDeleted = false;
    g_idleUpdates = 0;
    auto* frame = new CTestFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}));
    app.m_pMainWnd = frame;
    // Idle updates the frame, then the test application closes it, and
    // the end of the main window ends the loop.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_GE(g_idleUpdates, 1);
    EXPECT_TRUE(g_frameDeleted);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

namespace {

class CRefusingFrame : public CTestFrame {
public:
    BOOL PreCreateWindow(CREATESTRUCTW&) override { return FALSE; }
};

} // namespace

// A refused creation deletes the frame at once, with no window and so no
// WM_NCDESTROY: the application must not keep it as its main window.
TEST(CWinApp, AMainFrameWhoseCreationIsRefusedLeavesNoDanglingMainWindow)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    g_frameDeleted = false;
    auto* frame = new CRefusingFrame;
    app.m_pMainWnd = frame;
    EXPECT_FALSE(frame->Create(nullptr, L"Main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}));
    EXPECT_TRUE(g_frameDeleted);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

namespace {

constexpr UINT ID_CLOSES_FRAME = 610;
constexpr UINT ID_AFTER_CLOSE = 611;
int g_updatesAfterClose = 0;

// A frame whose update handler for one item closes it, as a "close this
// window" command's state check may.
class CClosingFrame : public CFrameWnd, public WipedWhenDeleted<CClosingFrame> {
    DECLARE_MESSAGE_MAP()
public:
    void OnUpdateCloses(CCmdUI*) { DestroyWindow(); }
    void OnUpdateAfter(CCmdUI*) { ++g_updatesAfterClose; }
    void OnAfter() {}
};

BEGIN_MESSAGE_MAP(CClosingFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_CLOSES_FRAME, OnUpdateCloses)
    ON_UPDATE_COMMAND_UI(ID_AFTER_CLOSE, OnUpdateAfter)
    ON_COMMAND(ID_AFTER_CLOSE, OnAfter)
END_MESSAGE_MAP()

} // namespace

TEST(CFrameWnd, MenuUpdateStopsWhenAHandlerDestroysTheFrame)
{
    Watchdog watchdog;
    TestApplication();
    g_updatesAfterClose = 0;
    auto* frame = new CClosingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}));
    const HWND hwnd = frame->m_hWnd;
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, ID_AFTER_CLOSE, L"Before");
    AppendMenuW(popup, MF_STRING, ID_CLOSES_FRAME, L"Close");
    AppendMenuW(popup, MF_STRING, ID_AFTER_CLOSE, L"After");
    ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    // The item before ran; the one after would have run on a deleted frame.
    EXPECT_EQ(1, g_updatesAfterClose);
    DestroyMenu(popup);
}
