#include "GoldenImage.h"
#include "KitSurface.h"
#include "TestSupport.h"

#include "framework/afx/CWinApp.h"
#include "framework/bcg/CBCGPDockingControlBar.h"
#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPKeyboardManager.h"
#include "framework/bcg/CBCGPMiniFrameWnd.h"
#include "framework/bcg/CBCGPRegistry.h"
#include "framework/bcg/CBCGPTabbedControlBar.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/bcg/CBCGPWorkspace.h"
#include "framework/user/Cursors.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Found by the comparisons of the expectations (RECT is a global type).
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

constexpr UINT ID_FOLDERS = 101;
constexpr UINT ID_INFO = 102;
constexpr UINT ID_PREVIEW = 103;
constexpr UINT ID_LOG = 104;

class CTestApp : public CWinApp, public CBCGPWorkspace {
public:
    CTestApp() : CWinApp(L"DockingTest") { SetRegistryKey(L"Test Company"); }
};

// A frame as a program's creation leaves it: a tool bar, a status bar,
// the view, and four panes (two sharing the left side, one right, one at
// the bottom).
struct TestFrame {
    CBCGPFrameWnd* frame = new CBCGPFrameWnd;
    CWnd toolbar, status, view;
    std::vector<std::unique_ptr<CBCGPDockingControlBar>> panes;

    TestFrame()
    {
        EXPECT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 600}));
        EXPECT_TRUE(toolbar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 30}, frame, AFX_IDW_TOOLBAR));
        EXPECT_TRUE(status.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 20}, frame, AFX_IDW_STATUS_BAR));
        EXPECT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, frame, AFX_IDW_PANE_FIRST));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->EnableAutoHideBars(CBRS_ALIGN_ANY);
        Add(ID_FOLDERS, L"Folders", CBRS_LEFT, 150);
        Add(ID_INFO, L"Info", CBRS_LEFT, 150);
        Add(ID_PREVIEW, L"Preview", CBRS_RIGHT, 200);
        Add(ID_LOG, L"Log", CBRS_BOTTOM, 100);
        for (auto& pane : panes)
            frame->DockControlBar(pane.get());
    }
    ~TestFrame()
    {
        frame->SendMessage(WM_CLOSE);
        panes.clear();
    }
    void Add(UINT id, LPCWSTR title, DWORD side, int size)
    {
        auto pane = std::make_unique<CBCGPDockingControlBar>();
        EXPECT_TRUE(pane->Create(title, frame, RECT{0, 0, size, size}, TRUE, id, WS_CHILD | WS_VISIBLE | side));
        panes.push_back(std::move(pane));
    }
    CBCGPDockingControlBar* Pane(UINT id) const { return frame->FindControlBar(id); }
};

} // namespace

TEST(BCGPFrameWnd, DocksPanesOnTheirSidesAroundTheViewAndSplitsASideByPercent)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    t.Pane(ID_FOLDERS)->SetLastPercentInContainer(25);
    t.Pane(ID_INFO)->SetLastPercentInContainer(75);
    t.frame->RecalcLayout();

    RECT client{};
    t.frame->GetClientRect(&client);
    const LONG top = 30, bottom = client.bottom - 20;
    const RECT folders = RectInParent(t.Pane(ID_FOLDERS)->m_hWnd);
    const RECT info = RectInParent(t.Pane(ID_INFO)->m_hWnd);
    const RECT preview = RectInParent(t.Pane(ID_PREVIEW)->m_hWnd);
    const RECT log = RectInParent(t.Pane(ID_LOG)->m_hWnd);
    const RECT view = RectInParent(t.view.m_hWnd);
    const LONG split = CBCGPFrameWnd::kSplitter;

    // The left side was docked first: it is outermost and spans the height
    // between the bars; its two panes share it a quarter to three quarters.
    EXPECT_EQ(folders.left, 0);
    EXPECT_EQ(folders.right, 150);
    EXPECT_EQ(folders.top, top);
    EXPECT_EQ(info.bottom, bottom);
    EXPECT_EQ(folders.bottom - folders.top, (bottom - top - split) / 4);
    EXPECT_EQ(info.top, folders.bottom + split);
    EXPECT_EQ(preview.right, client.right);
    EXPECT_EQ(preview.left, client.right - 200);
    EXPECT_EQ(log.left, 150 + split);
    EXPECT_EQ(log.right, client.right - 200 - split);
    EXPECT_EQ(log.bottom, bottom);
    EXPECT_EQ(view, (RECT{150 + split, top, client.right - 200 - split, bottom - 100 - split}));
    EXPECT_EQ(t.frame->GetSplitters().size(), 4u);

    // A hidden pane gives its room back.
    t.frame->ShowControlBar(t.Pane(ID_PREVIEW), FALSE, FALSE, FALSE);
    EXPECT_EQ(RectInParent(t.view.m_hWnd).right, client.right);
    // A pane refuses a side the frame does not dock on.
    t.frame->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
    EXPECT_FALSE(t.frame->DockControlBar(t.Pane(ID_LOG), CBRS_ALIGN_TOP));
}

TEST(BCGPFrameWnd, TabsFloatsAndAutoHidesPanes)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    CBCGPDockingControlBar* folders = t.Pane(ID_FOLDERS);
    CBCGPDockingControlBar* info = t.Pane(ID_INFO);

    CBCGPTabbedControlBar* group = t.frame->AttachToTabWnd(info, folders);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetTabsNum(), 2);
    EXPECT_EQ(info->GetParentTabbedBar(), group);
    EXPECT_EQ(info->GetCaptionHeight(), 0);
    EXPECT_TRUE(IsWindowVisible(info->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(folders->m_hWnd));
    // Clicking the first tab shows it.
    CBCGPTabWnd& tabs = group->GetUnderlinedWindow();
    EXPECT_EQ(GetParent(info->m_hWnd), tabs.m_hWnd);
    const RECT firstTab = tabs.GetTabRect(0);
    tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(firstTab.left + 3, firstTab.top + 3));
    EXPECT_EQ(group->GetActiveTab(), 0);
    // The group's caption follows the active tab.
    EXPECT_EQ(group->GetWindowTextString(), CString(L"Folders"));
    EXPECT_TRUE(IsWindowVisible(folders->m_hWnd));
    // Docking a tab elsewhere dissolves the group of one.
    EXPECT_TRUE(t.frame->DockControlBar(info, CBRS_ALIGN_RIGHT));
    EXPECT_FALSE(folders->IsTabbed());
    EXPECT_EQ(GetParent(folders->m_hWnd), t.frame->m_hWnd);
    EXPECT_EQ(RectInParent(folders->m_hWnd).left, 0);

    CBCGPDockingControlBar* preview = t.Pane(ID_PREVIEW);
    ASSERT_TRUE(t.frame->FloatControlBar(preview, RECT{300, 200, 500, 400}));
    ASSERT_NE(preview->GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(IsWindowVisible(preview->GetParentMiniFrame()->m_hWnd));
    EXPECT_EQ(preview->GetCaptionHeight(), 0); // the mini frame shows its title
    ASSERT_TRUE(t.frame->DockControlBar(preview));
    EXPECT_FALSE(preview->IsFloating());

    CBCGPDockingControlBar* log = t.Pane(ID_LOG);
    ASSERT_TRUE(t.frame->SetAutoHideMode(log, TRUE));
    EXPECT_FALSE(IsWindowVisible(log->m_hWnd));
    ASSERT_EQ(t.frame->GetAutoHideButtons().size(), 1u);
    RECT client{};
    t.frame->GetClientRect(&client);
    const RECT button = t.frame->GetAutoHideButtons()[0].rect;
    EXPECT_EQ(button.bottom, client.bottom - 20 - 2);
    // The strip's button slides the pane out over the view, and back.
    t.frame->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(button.left + 2, button.top + 2));
    EXPECT_EQ(t.frame->GetSlidOutBar(), log);
    EXPECT_TRUE(IsWindowVisible(log->m_hWnd));
    EXPECT_EQ(RectInParent(log->m_hWnd).bottom, client.bottom - 20 - CBCGPFrameWnd::kAutoHideStrip);
    t.frame->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(button.left + 2, button.top + 2));
    EXPECT_FALSE(IsWindowVisible(log->m_hWnd));
}

TEST(BCGPWorkspace, LayoutSurvivesARestartThroughTheRegistryAndResets)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    CTestApp app;
    app.SetRegistryBase(L"100\\TST\\Layout");
    EXPECT_EQ(app.GetRegSectionPath(L"Panes"),
              CString(L"Software\\Test Company\\DockingTest\\100\\TST\\Layout\\Panes\\"));
    {
        TestFrame t;
        t.frame->AttachToTabWnd(t.Pane(ID_INFO), t.Pane(ID_FOLDERS));
        t.frame->FloatControlBar(t.Pane(ID_PREVIEW), RECT{300, 200, 520, 410});
        t.frame->SetAutoHideMode(t.Pane(ID_LOG), TRUE);
        t.Pane(ID_LOG)->SetDockedSize(140);
        ASSERT_TRUE(app.SaveState(t.frame));
    }
    TestFrame t;
    ASSERT_TRUE(app.LoadState(t.frame));
    CBCGPDockingControlBar* info = t.Pane(ID_INFO);
    ASSERT_TRUE(info->IsTabbed());
    EXPECT_EQ(info->GetParentTabbedBar(), t.Pane(ID_FOLDERS)->GetParentTabbedBar());
    EXPECT_EQ(info->GetParentTabbedBar()->GetTab(0), t.Pane(ID_FOLDERS));
    ASSERT_TRUE(t.Pane(ID_PREVIEW)->IsFloating());
    RECT floating{};
    t.Pane(ID_PREVIEW)->GetParentMiniFrame()->GetWindowRect(&floating);
    EXPECT_EQ(floating, (RECT{300, 200, 520, 410}));
    EXPECT_TRUE(t.Pane(ID_LOG)->IsAutoHideMode());
    EXPECT_EQ(t.Pane(ID_LOG)->GetDockedSize(), 140);
    EXPECT_EQ(t.Pane(ID_LOG)->GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);

    // Reset: the next start keeps the layout its creation gives.
    ASSERT_TRUE(app.CleanState());
    TestFrame fresh;
    EXPECT_FALSE(app.LoadState(fresh.frame));
    EXPECT_FALSE(fresh.Pane(ID_INFO)->IsTabbed());
    EXPECT_FALSE(fresh.Pane(ID_PREVIEW)->IsFloating());
}

TEST(BCGPWorkspace, DamagedStoredLayoutLeavesTheDefault)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    CTestApp app;
    struct Damage {
        const char* what;
        std::function<void(CBCGPRegistry&)> apply;
    };
    const std::vector<Damage> cases = {
        {"a side that is not one", [](CBCGPRegistry& r) { r.Write(L"Alignment", 0x3000); }},
        {"a share above 100", [](CBCGPRegistry& r) { r.Write(L"LastPercent", 250); }},
        {"a negative size", [](CBCGPRegistry& r) { r.Write(L"Size", -5); }},
        {"an inside-out float rectangle", [](CBCGPRegistry& r) { r.Write(L"FloatRect", RECT{50, 50, 10, 10}); }},
        {"a tab group led by no pane", [](CBCGPRegistry& r) { r.Write(L"TabGroup", 999); }},
        {"floating and auto-hidden at once",
         [](CBCGPRegistry& r) {
             r.Write(L"Floating", 1);
             r.Write(L"AutoHide", 1);
         }},
        {"a value of the wrong type", [](CBCGPRegistry& r) { r.Write(L"Visible", RECT{}); }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(app.CleanState());
        {
            TestFrame t;
            t.frame->DockControlBar(t.Pane(ID_INFO), CBRS_ALIGN_TOP);
            ASSERT_TRUE(app.SaveState(t.frame));
        }
        {
            CBCGPRegistry reg(FALSE);
            CString key = BCGPGetRegPath(L"BCGPDockingControlBar");
            key += L"BCGPDockingControlBar-102";
            ASSERT_TRUE(reg.Open(key));
            damage.apply(reg);
        }
        TestFrame t;
        EXPECT_FALSE(app.LoadState(t.frame));
        EXPECT_EQ(t.Pane(ID_INFO)->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
        EXPECT_EQ(RectInParent(t.Pane(ID_INFO)->m_hWnd).left, 0);
    }
}

namespace {

constexpr UINT ID_SHARPEN = 700;
int g_sharpened = 0;

class CKeyFrame : public CBCGPFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnSharpen() { ++g_sharpened; }
};

BEGIN_MESSAGE_MAP(CKeyFrame, CBCGPFrameWnd)
    ON_COMMAND(ID_SHARPEN, OnSharpen)
END_MESSAGE_MAP()

BOOL PressKey(CFrameWnd* frame, WORD key)
{
    MSG msg{frame->m_hWnd, WM_KEYDOWN, key, 0, 0, {}, 0};
    return frame->PreTranslateMessage(&msg);
}

} // namespace

TEST(BCGPKeyboardManager, RewrittenAcceleratorFiresAndSurvivesARestart)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedUserHome home;
    CTestApp app;
    CBCGPKeyboardManager keyboard;
    g_sharpened = 0;
    const ACCEL mine[] = {{FVIRTKEY, 'K', ID_SHARPEN}};
    {
        auto* frame = new CKeyFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Keys", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
        EXPECT_FALSE(PressKey(frame, 'K'));
        ASSERT_TRUE(keyboard.UpdateAcellTable(mine, 1, frame));
        EXPECT_TRUE(PressKey(frame, 'K'));
        EXPECT_EQ(g_sharpened, 1);
        ASSERT_TRUE(keyboard.SaveState(nullptr, frame));
        // Reset gives the frame the table it was made with: none.
        keyboard.ResetAll();
        EXPECT_FALSE(PressKey(frame, 'K'));
        frame->SendMessage(WM_CLOSE);
    }
    auto* frame = new CKeyFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Keys", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
    ASSERT_TRUE(keyboard.LoadState(nullptr, frame));
    EXPECT_TRUE(PressKey(frame, 'K'));
    EXPECT_EQ(g_sharpened, 2);

    // Malformed tables, given or stored, leave the frame's table as it is.
    const ACCEL noCommand[] = {{FVIRTKEY, 'J', 0}};
    const ACCEL unknownFlag[] = {{0x40, 'J', ID_SHARPEN}};
    EXPECT_FALSE(keyboard.UpdateAcellTable(noCommand, 1, frame));
    EXPECT_FALSE(keyboard.UpdateAcellTable(unknownFlag, 1, frame));
    EXPECT_FALSE(keyboard.UpdateAcellTable(mine, 0, frame));
    {
        CString key = BCGPGetRegPath(L"Keyboard");
        key += L"BCGPKeyboard-0";
        CBCGPRegistry reg(FALSE);
        ASSERT_TRUE(reg.Open(key));
        const BYTE truncated[7] = {FVIRTKEY, 'J', 0, 0xBC, 0x02, 0, 1};
        reg.Write(L"Accelerators", truncated, sizeof truncated);
    }
    EXPECT_FALSE(keyboard.LoadState(nullptr, frame));
    EXPECT_TRUE(PressKey(frame, 'K'));
    frame->SendMessage(WM_CLOSE);
}

// The default look of the docking chrome: a tab group's strip, a pane's
// caption band with its pin and close buttons, and an auto-hide strip.
TEST(BCGPFrameWnd, DefaultLookOfTabsCaptionsAndAutoHideStrips)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    CBCGPVisualManager::SetDefaultManager(nullptr);
    TestFrame t;
    CBCGPTabbedControlBar* group = t.frame->AttachToTabWnd(t.Pane(ID_INFO), t.Pane(ID_FOLDERS));
    ASSERT_NE(group, nullptr);
    t.frame->SetAutoHideMode(t.Pane(ID_LOG), TRUE);

    RECT client{};
    group->GetClientRect(&client);
    Surface tabs(static_cast<int>(client.right), CBCGPTabWnd::kTabHeight);
    SetViewportOrgEx(tabs.dc.m_hDC, 0, -(static_cast<int>(client.bottom) - CBCGPTabWnd::kTabHeight), nullptr);
    group->GetUnderlinedWindow().SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(tabs.dc.m_hDC), PRF_CLIENT);
    SetViewportOrgEx(tabs.dc.m_hDC, 0, 0, nullptr);
    EXPECT_TRUE(MatchesGolden(tabs.Picture(), "bcg_tab_group_strip"));

    RECT window{};
    t.Pane(ID_PREVIEW)->GetWindowRect(&window);
    Surface caption(static_cast<int>(window.right - window.left), t.Pane(ID_PREVIEW)->GetCaptionHeight());
    t.Pane(ID_PREVIEW)->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(caption.dc.m_hDC), PRF_NONCLIENT);
    EXPECT_TRUE(MatchesGolden(caption.Picture(), "bcg_pane_caption"));

    RECT frameClient{};
    t.frame->GetClientRect(&frameClient);
    Surface strip(200, CBCGPFrameWnd::kAutoHideStrip);
    SetViewportOrgEx(strip.dc.m_hDC, 0, -(static_cast<int>(frameClient.bottom) - 20 - CBCGPFrameWnd::kAutoHideStrip),
                     nullptr);
    t.frame->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(strip.dc.m_hDC), PRF_CLIENT);
    SetViewportOrgEx(strip.dc.m_hDC, 0, 0, nullptr);
    EXPECT_TRUE(MatchesGolden(strip.Picture(), "bcg_autohide_strip"));

    Surface markers(2 * CBCGPSmartDockingManager::kMarkerSize, CBCGPSmartDockingManager::kMarkerSize);
    const int m = CBCGPSmartDockingManager::kMarkerSize;
    CBCGPVisualManager::GetInstance()->PaintSmartDockingMarker(&markers.dc, RECT{0, 0, m, m}, CBRS_ALIGN_LEFT, FALSE);
    CBCGPVisualManager::GetInstance()->PaintSmartDockingMarker(&markers.dc, RECT{m, 0, 2 * m, m}, CBRS_ALIGN_TOP, TRUE);
    EXPECT_TRUE(MatchesGolden(markers.Picture(), "bcg_smart_docking_markers"));
}

// Dragging a side's splitter changes the side's thickness; dragging the
// splitter between two panes trades their shares. A double click on a
// pane's caption floats it; on its mini frame's caption, docks it back.
TEST(BCGPFrameWnd, SplittersResizeAndDoubleClicksFloatAndDock)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    auto splitterOf = [&](DWORD side, bool between) {
        for (const auto& s : t.frame->GetSplitters())
            if (s.side == side && (s.after != nullptr) == between)
                return s.rect;
        return RECT{};
    };
    auto drag = [&](const RECT& from, int dx, int dy) {
        const POINT start{(from.left + from.right) / 2, (from.top + from.bottom) / 2};
        t.frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
        t.frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + dx, start.y + dy));
        t.frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x + dx, start.y + dy));
    };
    drag(splitterOf(CBRS_ALIGN_LEFT, false), 30, 0);
    EXPECT_EQ(RectInParent(t.Pane(ID_FOLDERS)->m_hWnd).right, 180);
    EXPECT_EQ(t.Pane(ID_INFO)->GetDockedSize(), 180);
    drag(splitterOf(CBRS_ALIGN_RIGHT, false), 50, 0); // the right side gets thinner
    EXPECT_EQ(t.Pane(ID_PREVIEW)->GetDockedSize(), 150);

    // Equal shares; moving the splitter between them down by a quarter of
    // their length gives the upper one three quarters, in percent.
    const RECT upper = RectInParent(t.Pane(ID_FOLDERS)->m_hWnd);
    const RECT lower = RectInParent(t.Pane(ID_INFO)->m_hWnd);
    const LONG pair = (upper.bottom - upper.top) + (lower.bottom - lower.top);
    drag(splitterOf(CBRS_ALIGN_LEFT, true), 0, static_cast<int>(pair / 4));
    EXPECT_NEAR(t.Pane(ID_FOLDERS)->GetLastPercentInContainer(), 75, 1);
    EXPECT_NEAR(t.Pane(ID_INFO)->GetLastPercentInContainer(), 25, 1);
    EXPECT_NEAR(RectInParent(t.Pane(ID_FOLDERS)->m_hWnd).bottom, upper.top + pair * 3 / 4, 2);

    CBCGPDockingControlBar* log = t.Pane(ID_LOG);
    log->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, static_cast<WORD>(-5)));
    ASSERT_TRUE(log->IsFloating());
    CBCGPMiniFrameWnd* mini = log->GetParentMiniFrame();
    mini->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, static_cast<WORD>(-5)));
    EXPECT_FALSE(log->IsFloating());
    EXPECT_EQ(log->GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(GetParent(log->m_hWnd), t.frame->m_hWnd);
}

// A pane object deleted while its tab group or mini frame lives leaves
// them consistent: the group keeps its other tab, an emptied mini frame
// goes, and the frame closes cleanly.
TEST(BCGPFrameWnd, PanesDeletedInGroupsAndMiniFramesLeaveNothingDangling)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    CBCGPTabbedControlBar* group = t.frame->AttachToTabWnd(t.Pane(ID_INFO), t.Pane(ID_FOLDERS));
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(t.frame->FloatControlBar(t.Pane(ID_PREVIEW), RECT{300, 200, 500, 400}));
    const HWND mini = t.Pane(ID_PREVIEW)->GetParentMiniFrame()->m_hWnd;
    for (auto it = t.panes.begin(); it != t.panes.end();) {
        const UINT id = static_cast<UINT>((*it)->GetDlgCtrlID());
        it = (id == ID_INFO || id == ID_PREVIEW) ? t.panes.erase(it) : it + 1;
    }
    EXPECT_EQ(group->GetTabsNum(), 1);
    EXPECT_EQ(group->GetUnderlinedWindow().GetTabsNum(), 1);
    EXPECT_FALSE(IsWindow(mini));
    EXPECT_EQ(t.frame->FindControlBar(ID_PREVIEW), nullptr);
    t.frame->RecalcLayout();
}

// Dragging a pane's caption tears it off into a mini frame that follows
// the pointer; while it moves the frame shows a smart-docking marker on
// each side it docks on, and dropping it on the left one docks it there.
TEST(BCGPFrameWnd, DraggedPanesFloatAndDockOnTheSmartDockingMarkers)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    CBCGPDockingControlBar* log = t.Pane(ID_LOG);
    auto clientOf = [](CWnd* wnd, POINT screen) {
        wnd->ScreenToClient(&screen);
        return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    };
    POINT grasp{40, -8}; // on the caption, clear of its buttons
    log->ClientToScreen(&grasp);
    log->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, clientOf(log, grasp));
    EXPECT_FALSE(log->IsFloating()); // a click alone tears nothing off
    const POINT moved{grasp.x + 30, grasp.y - 40};
    log->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, clientOf(log, moved));
    ASSERT_TRUE(log->IsFloating());
    CBCGPMiniFrameWnd* mini = log->GetParentMiniFrame();
    EXPECT_TRUE(mini->IsDragging());
    auto& markers = t.frame->GetSmartDockingManager();
    ASSERT_EQ(markers.GetMarkers().size(), 4u);

    RECT left{};
    for (const auto& marker : markers.GetMarkers())
        if (marker->GetSide() == CBRS_ALIGN_LEFT)
            marker->GetWindowRect(&left);
    const POINT over{(left.left + left.right) / 2, (left.top + left.bottom) / 2};
    mini->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, clientOf(mini, over));
    for (const auto& marker : markers.GetMarkers())
        EXPECT_EQ(marker->IsHighlighted(), marker->GetSide() == CBRS_ALIGN_LEFT);
    mini->SendMessage(WM_LBUTTONUP, 0, clientOf(mini, over));
    EXPECT_FALSE(log->IsFloating());
    EXPECT_EQ(log->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    EXPECT_FALSE(markers.IsShown());
}

// Panes made with CBRS_FLOAT_MULTI float in a multi mini frame that can
// hold several, stacked by their shares, each with its own caption.
TEST(BCGPFrameWnd, MultiMiniFramesStackTheirPanes)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    t.Add(201, L"Layers", CBRS_RIGHT | CBRS_FLOAT_MULTI, 150);
    t.Add(202, L"History", CBRS_RIGHT | CBRS_FLOAT_MULTI, 150);
    CBCGPDockingControlBar* layers = t.Pane(201);
    CBCGPDockingControlBar* history = t.Pane(202);
    ASSERT_TRUE(t.frame->FloatControlBar(layers, RECT{100, 100, 300, 400}));
    CBCGPMiniFrameWnd* mini = layers->GetParentMiniFrame();
    ASSERT_TRUE(mini->IsKindOf(RUNTIME_CLASS(CBCGPMultiMiniFrameWnd)));
    ASSERT_TRUE(t.frame->FloatControlBar(history, RECT{}, mini));
    EXPECT_EQ(history->GetParentMiniFrame(), mini);
    EXPECT_GT(layers->GetCaptionHeight(), 0);
    layers->SetLastPercentInContainer(25);
    history->SetLastPercentInContainer(75);
    mini->RecalcLayout();
    RECT client{};
    mini->GetClientRect(&client);
    const RECT upper = RectInParent(layers->m_hWnd), lower = RectInParent(history->m_hWnd);
    EXPECT_EQ(upper.top, 0);
    EXPECT_EQ(upper.bottom - upper.top, client.bottom / 4);
    EXPECT_EQ(lower.top, upper.bottom);
    EXPECT_EQ(lower.bottom, client.bottom);
    // A single mini frame takes no second pane, and the refused pane keeps
    // its place.
    ASSERT_TRUE(t.frame->FloatControlBar(t.Pane(ID_PREVIEW), RECT{400, 100, 600, 300}));
    const RECT logBefore = RectInParent(t.Pane(ID_LOG)->m_hWnd);
    EXPECT_FALSE(t.frame->FloatControlBar(t.Pane(ID_LOG), RECT{}, t.Pane(ID_PREVIEW)->GetParentMiniFrame()));
    EXPECT_FALSE(t.Pane(ID_LOG)->IsFloating());
    EXPECT_EQ(RectInParent(t.Pane(ID_LOG)->m_hWnd), logBefore);
    EXPECT_EQ(t.Pane(ID_PREVIEW)->GetParentMiniFrame()->GetControlBars().size(), 1u);
}

namespace {

class COwnCaptionManager : public CBCGPVisualManager {
    DECLARE_DYNCREATE(COwnCaptionManager)
public:
    BOOL IsOwnerDrawCaption() const override { return TRUE; }
};
IMPLEMENT_DYNCREATE(COwnCaptionManager, CBCGPVisualManager)

} // namespace

// With a manager that draws captions, a kit frame has its own caption:
// no system caption, a caption band and border in its non-client area, and
// caption buttons that maximise, restore and close it; dragging the
// caption moves it.
TEST(BCGPFrameWnd, OwnCaptionButtonsMaximiseRestoreMoveAndClose)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(COwnCaptionManager)));
    auto* frame = new CBCGPFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Own caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 450, 350}));
    ASSERT_TRUE(frame->IsCustomCaption());
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, WS_CAPTION);
    RECT client{};
    frame->GetClientRect(&client);
    const int edge = CBCGPFrameWnd::kFrameBorder;
    EXPECT_EQ(client.bottom, 300 - 2 * edge - CBCGPFrameWnd::kCaptionHeight);
    ASSERT_EQ(frame->GetCaptionButtons().size(), 3u);
    Surface band(400, edge + CBCGPFrameWnd::kCaptionHeight);
    frame->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(band.dc.m_hDC), PRF_NONCLIENT);
    EXPECT_TRUE(MatchesGolden(band.Picture(), "bcg_frame_own_caption"));

    auto clickCaption = [&](UINT hit) {
        for (const auto& button : frame->GetCaptionButtons())
            if (button.GetHit() == hit) {
                const int border = IsZoomed(frame->m_hWnd) ? 0 : edge;
                const LPARAM at = MAKELPARAM(static_cast<WORD>((button.m_rect.left + button.m_rect.right) / 2 - border),
                                             static_cast<WORD>((button.m_rect.top + button.m_rect.bottom) / 2 - border -
                                                               CBCGPFrameWnd::kCaptionHeight));
                frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
                frame->SendMessage(WM_LBUTTONUP, 0, at);
                return;
            }
        ADD_FAILURE() << "no caption button " << hit;
    };
    clickCaption(HTMAXBUTTON);
    EXPECT_TRUE(IsZoomed(frame->m_hWnd));
    clickCaption(HTMAXBUTTON); // now the restore button
    EXPECT_FALSE(IsZoomed(frame->m_hWnd));

    RECT before{}, after{};
    frame->GetWindowRect(&before);
    // The pointer goes 30 right and 20 down on the screen; the client
    // points of its messages follow the moving frame.
    POINT target{40, -10};
    frame->ClientToScreen(&target);
    target.x += 30;
    target.y += 20;
    auto clientOf = [&](POINT screen) {
        frame->ScreenToClient(&screen);
        return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    };
    frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, static_cast<WORD>(-10)));
    frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, clientOf(target));
    frame->SendMessage(WM_LBUTTONUP, 0, clientOf(target));
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);

    const HWND window = frame->m_hWnd;
    clickCaption(HTCLOSE);
    EXPECT_FALSE(IsWindow(window));
    CBCGPVisualManager::SetDefaultManager(nullptr);
}

// A pointer resting on a strip button slides its pane out; passing over
// the button does not; the pane slides back once the pointer has left it,
// but stays while the focus is inside it.
TEST(BCGPFrameWnd, AutoHiddenPanesSlideOutWhileThePointerRestsOnTheirButton)
{
    Watchdog watchdog;
    TestApplication();
    CTestApp app;
    TestFrame t;
    CBCGPDockingControlBar* log = t.Pane(ID_LOG);
    ASSERT_TRUE(t.frame->SetAutoHideMode(log, TRUE));
    const RECT button = t.frame->GetAutoHideButtons()[0].rect;
    POINT onButton{button.left + 2, button.top + 2};
    POINT onView{400, 200};
    auto pointTo = [&](POINT client) {
        POINT screen = client;
        t.frame->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        t.frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    };
    POINT check{};
    pointTo(onView);
    GetCursorPos(&check);
    POINT expected = onView;
    t.frame->ClientToScreen(&expected);
    if (check.x != expected.x || check.y != expected.y)
        GTEST_SKIP() << "this display cannot place the pointer";

    // Passing over: the pointer leaves before the delay.
    pointTo(onButton);
    pointTo(onView);
    EXPECT_FALSE(PumpMessagesUntil([&] { return t.frame->GetSlidOutBar() != nullptr; },
                           static_cast<int>(CBCGPFrameWnd::kAutoHideHoverDelay) + 200));

    pointTo(onButton);
    ASSERT_TRUE(PumpMessagesUntil([&] { return t.frame->GetSlidOutBar() == log; }, 2000));
    EXPECT_TRUE(IsWindowVisible(log->m_hWnd));
    // Into the pane it stays; with the focus inside it stays as well.
    const RECT pane = RectInParent(log->m_hWnd);
    pointTo(POINT{(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2});
    SetFocus(log->m_hWnd);
    pointTo(onView);
    EXPECT_FALSE(PumpMessagesUntil([&] { return t.frame->GetSlidOutBar() == nullptr; }, 300));
    SetFocus(t.view.m_hWnd);
    EXPECT_TRUE(PumpMessagesUntil([&] { return t.frame->GetSlidOutBar() == nullptr; }, 2000));
    EXPECT_FALSE(IsWindowVisible(log->m_hWnd));
}
