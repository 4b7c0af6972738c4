// A frame as a program builds it with the kit: a menu bar, two tool bars, a
// status bar, and three docking panes (one in a tab group, one floating,
// one auto-hidden) whose layout survives a restart through the registry.
// The disabled test grabs it, and its customise dialog, for
// scripts/screenshot-docking.sh.
#include "TestSupport.h"

#include "framework/afx/CWinApp.h"
#include "framework/bcg/CBCGPDockingControlBar.h"
#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/bcg/CBCGPMiniFrameWnd.h"
#include "framework/bcg/CBCGPStatusBar.h"
#include "framework/bcg/CBCGPTabbedControlBar.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/bcg/CBCGPToolbarCustomize.h"
#include "framework/bcg/CBCGPToolbarMenuButton.h"
#include "framework/bcg/CBCGPWorkspace.h"
#include "framework/res/Resources.h"
#include "framework/user/Menu.h"
#include "framework/user/WindowEntry.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

constexpr UINT ID_FOLDERS = 2001;
constexpr UINT ID_CATEGORIES = 2002;
constexpr UINT ID_PREVIEW = 2006;
constexpr UINT ID_LOG = 2008;
constexpr UINT ID_VIEW_BAR = 0xE802;

class CDemoApp : public CWinApp, public CBCGPWorkspace {
public:
    CDemoApp() : CWinApp(L"DemoFrame") { SetRegistryKey(L"Test Company"); }
};

// The view of the demonstration: a white window.
LPCWSTR WhiteClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"DemoWhiteView";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    return L"DemoWhiteView";
}

class CDemoFrame : public CBCGPFrameWnd {
public:
    CBCGPMenuBar menuBar;
    CBCGPToolBar tools, view;
    CBCGPStatusBar status;
    CWnd centre;
    std::unique_ptr<CBCGPDockingControlBar> folders, categories, preview, log;

    BOOL Build()
    {
        if (!Create(nullptr, L"Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 820, 620}))
            return FALSE;
        HMENU menu = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, 700, L"Sharpen\tK");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"View");
        if (!menuBar.Create(this) || !menuBar.CreateFromMenu(menu) ||
            !tools.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) || !tools.LoadToolBar(29311, 29310) ||
            !view.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, ID_VIEW_BAR) || !status.Create(this))
            return FALSE;
        for (auto [id, text] : {std::pair{701u, L"Blur"}, std::pair{702u, L"Crop"}}) {
            CBCGPToolbarButton button(id, -1, text);
            button.m_bText = TRUE;
            view.InsertButton(button);
        }
        const UINT indicators[] = {ID_SEPARATOR, 700, 701};
        status.SetIndicators(indicators, 3);
        status.SetPaneText(0, L"Ready");
        if (!centre.Create(WhiteClass(), L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, AFX_IDW_PANE_FIRST))
            return FALSE;
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHideBars(CBRS_ALIGN_ANY);
        folders = MakePane(ID_FOLDERS, L"Folders", CBRS_LEFT, 200);
        categories = MakePane(ID_CATEGORIES, L"Categories", CBRS_LEFT, 200);
        preview = MakePane(ID_PREVIEW, L"Preview", CBRS_RIGHT, 220);
        log = MakePane(ID_LOG, L"Log", CBRS_BOTTOM, 120);
        for (auto* pane : {folders.get(), categories.get(), preview.get(), log.get()})
            if (!pane || !DockControlBar(pane))
                return FALSE;
        RecalcLayout();
        return TRUE;
    }
    // The user's arrangement: categories as a tab next to folders, the
    // preview floating, the log auto-hidden.
    void Arrange()
    {
        AttachToTabWnd(categories.get(), folders.get());
        FloatControlBar(preview.get(), RECT{500, 150, 760, 400});
        SetAutoHideMode(log.get(), TRUE);
    }
    BOOL SaveAll(CBCGPWorkspace& workspace) { return workspace.SaveState(this) && tools.SaveState(); }
    BOOL LoadAll(CBCGPWorkspace& workspace) { return workspace.LoadState(this) && tools.LoadState(); }

private:
    std::unique_ptr<CBCGPDockingControlBar> MakePane(UINT id, LPCWSTR title, DWORD side, int size)
    {
        auto pane = std::make_unique<CBCGPDockingControlBar>();
        if (!pane->Create(title, this, RECT{0, 0, size, size}, TRUE, id, WS_CHILD | WS_VISIBLE | side))
            return nullptr;
        return pane;
    }
};

// The frame window goes first; the pane objects, which are the frame's
// members, then go with it.
void Close(CDemoFrame* frame) { frame->SendMessage(WM_CLOSE); }

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(HWND hwnd, const char* name)
{
    auto e = WindowTable::Find(hwnd);
    const QString folder = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    if (e && e->host)
        e->host->grab().save(QDir(folder).filePath(name));
}

} // namespace

TEST(BCGPDemoFrame, BarsAndPaneLayoutSurviveARestart)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    testing_support::ScopedUserHome home;
    CDemoApp app;
    {
        auto* frame = new CDemoFrame;
        ASSERT_TRUE(frame->Build());
        frame->Arrange();
        // Customising takes the crop button off the tool bar.
        frame->tools.RemoveButton(frame->tools.CommandToIndex(702));
        ASSERT_TRUE(frame->SaveAll(app));
        Close(frame);
    }
    auto* frame = new CDemoFrame;
    ASSERT_TRUE(frame->Build());
    ASSERT_TRUE(frame->LoadAll(app));
    EXPECT_TRUE(frame->categories->IsTabbed());
    EXPECT_EQ(frame->categories->GetParentTabbedBar(), frame->folders->GetParentTabbedBar());
    EXPECT_TRUE(frame->preview->IsFloating());
    EXPECT_TRUE(frame->log->IsAutoHideMode());
    EXPECT_EQ(frame->tools.CommandToIndex(702), -1);
    EXPECT_EQ(frame->menuBar.GetCount(), 2);
    Close(frame);
}

TEST(BCGPDemoFrame, DISABLED_Screenshot)
{
    Watchdog watchdog(std::chrono::seconds(60));
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    testing_support::ScopedUserHome home;
    CDemoApp app;
    auto* frame = new CDemoFrame;
    ASSERT_TRUE(frame->Build());
    frame->Arrange();
    frame->SlideOut(frame->log.get(), TRUE);
    Settle(1000);
    Save(frame->m_hWnd, "docking-frame.png");
    Save(frame->preview->GetParentMiniFrame()->m_hWnd, "docking-floating.png");
    auto* customize = new CBCGPToolbarCustomize(frame, TRUE);
    ASSERT_TRUE(customize->Create());
    customize->ShowWindow(SW_SHOW);
    Settle(500);
    Save(customize->m_hWnd, "docking-customize.png");
    customize->DestroyWindow();
    Close(frame);
}
