#include "GoldenImage.h"
#include "KitSurface.h"
#include "TestSupport.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CWinApp.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPContextMenuManager.h"
#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPListCtrl.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/bcg/CBCGPTreeCtrl.h"
#include "framework/bcg/CBCGPToolbarMenuButton.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/bcg/CBCGPRegistry.h"
#include "framework/bcg/CBCGPSliderCtrl.h"
#include "framework/user/WindowEntry.h"
#include "framework/bcg/CBCGPStatusBar.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/bcg/CBCGPToolbarComboBoxButton.h"
#include "framework/bcg/CBCGPCommandsPage.h"
#include "framework/bcg/CBCGPKeyHelper.h"
#include "framework/bcg/CBCGPKeyboardManager.h"
#include "framework/bcg/CBCGPKeyboardPage.h"
#include "framework/bcg/CBCGPMenuPage.h"
#include "framework/bcg/CBCGPOptionsPage.h"
#include "framework/bcg/CBCGPToolbarCustomize.h"
#include "framework/bcg/CBCGPToolbarsPage.h"
#include "framework/bcg/CBCGPWorkspace.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageLoop.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT ID_BAR_TOOLS = 29301;
constexpr UINT ID_BAR_IMAGES = 29300;
constexpr UINT ID_SHARPEN = 700;
constexpr UINT ID_BLUR = 701;
constexpr UINT ID_CROP = 702;
constexpr UINT ID_ROTATE = 703;
constexpr UINT ID_SECOND_BAR = 0xE802;

std::vector<UINT> g_commands;
BOOL g_blurEnabled = TRUE;

class CTestApp : public CWinApp, public CBCGPWorkspace {
public:
    CTestApp() : CWinApp(L"BarsTest") {}
};

class CBarsFrame : public CBCGPFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnSharpen() { g_commands.push_back(ID_SHARPEN); }
    void OnBlur() { g_commands.push_back(ID_BLUR); }
    void OnRotate() { g_commands.push_back(ID_ROTATE); }
    void OnUpdateBlur(CCmdUI* ui) { ui->Enable(g_blurEnabled); }
    void OnUpdateSharpen(CCmdUI* ui) { ui->SetCheck(1); }
    LRESULT OnToolbarMenu(WPARAM bar, LPARAM point)
    {
        menuBar = reinterpret_cast<CWnd*>(bar);
        menuPoint = POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
        return 0;
    }
    LRESULT OnCustomizeMode(WPARAM starting, LPARAM)
    {
        customizeNotices.push_back(starting != 0);
        return 0;
    }
    CWnd* menuBar = nullptr;
    POINT menuPoint{};
    std::vector<bool> customizeNotices;
};

BEGIN_MESSAGE_MAP(CBarsFrame, CBCGPFrameWnd)
    ON_COMMAND(ID_SHARPEN, OnSharpen)
    ON_COMMAND(ID_BLUR, OnBlur)
    ON_COMMAND(ID_ROTATE, OnRotate)
    ON_UPDATE_COMMAND_UI(ID_BLUR, OnUpdateBlur)
    ON_UPDATE_COMMAND_UI(ID_SHARPEN, OnUpdateSharpen)
    ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, OnToolbarMenu)
    ON_REGISTERED_MESSAGE(BCGM_CUSTOMIZETOOLBAR, OnCustomizeMode)
END_MESSAGE_MAP()

// A program's own button class, which the bar must copy and restore as such.
class CLabelButton : public CBCGPToolbarButton {
    DECLARE_DYNCREATE(CLabelButton)
public:
    CLabelButton() { m_bText = TRUE; }
};
IMPLEMENT_DYNCREATE(CLabelButton, CBCGPToolbarButton)

void PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Click(CWnd* bar, const RECT& rect)
{
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar->SendMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
}

struct BarsFrame {
    CBarsFrame* frame = new CBarsFrame;
    CBCGPToolBar tools, second;
    CBCGPStatusBar status;
    CWnd view;

    BarsFrame()
    {
        EXPECT_TRUE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}));
        EXPECT_TRUE(tools.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
        EXPECT_TRUE(tools.LoadToolBar(ID_BAR_TOOLS, ID_BAR_IMAGES));
        EXPECT_TRUE(second.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, ID_SECOND_BAR));
        EXPECT_TRUE(status.Create(frame));
        const UINT indicators[] = {ID_SEPARATOR, ID_SHARPEN, ID_BLUR};
        EXPECT_TRUE(status.SetIndicators(indicators, 3));
        EXPECT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, frame, AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
    }
    ~BarsFrame() { frame->SendMessage(WM_CLOSE); }
};

} // namespace

TEST(BCGPToolBar, LoadsItsResourceTakesItsRowAndSendsUpdatedCommands)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    ASSERT_EQ(t.tools.GetCount(), 5);
    EXPECT_TRUE(t.tools.GetButton(2)->IsSeparator());
    EXPECT_EQ(t.tools.GetButton(3)->m_nID, ID_CROP);
    EXPECT_EQ(t.tools.GetButton(3)->m_iImage, 2);
    EXPECT_EQ(t.tools.GetImages()->GetImageCount(), 4);
    EXPECT_FALSE(t.second.LoadToolBar(12345)); // no such resource: the bar is left alone
    EXPECT_EQ(t.second.GetCount(), 0);

    // Both bars take rows along the top, the status bar the bottom, the
    // view the rest.
    RECT client{};
    t.frame->GetClientRect(&client);
    const RECT first = RectInParent(t.tools.m_hWnd), second = RectInParent(t.second.m_hWnd), status = RectInParent(t.status.m_hWnd);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.right, client.right);
    EXPECT_EQ(second.top, first.bottom);
    EXPECT_EQ(status.bottom, client.bottom);
    const RECT view = RectInParent(t.view.m_hWnd);
    EXPECT_EQ(view.top, second.bottom);
    EXPECT_EQ(view.bottom, status.top);

    // Idle update: a handler checks one button and disables another; a
    // button with neither handler is disabled.
    g_commands.clear();
    g_blurEnabled = FALSE;
    t.tools.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(t.tools.GetButton(0)->m_nStyle & TBBS_CHECKED);
    EXPECT_TRUE(t.tools.GetButton(1)->m_nStyle & TBBS_DISABLED);
    EXPECT_TRUE(t.tools.GetButton(3)->m_nStyle & TBBS_DISABLED);
    Click(&t.tools, t.tools.GetButton(1)->m_rect);
    Click(&t.tools, t.tools.GetButton(0)->m_rect);
    g_blurEnabled = TRUE;
    t.tools.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    Click(&t.tools, t.tools.GetButton(1)->m_rect);
    EXPECT_EQ(g_commands, (std::vector<UINT>{ID_SHARPEN, ID_BLUR}));
    // A press released outside the button sends nothing.
    const RECT sharpen = t.tools.GetButton(0)->m_rect;
    t.tools.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(sharpen.left + 2, sharpen.top + 2));
    t.tools.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.right - 2, sharpen.top + 2));
    PumpPending();
    EXPECT_EQ(g_commands.size(), 2u);

    // A right click asks the frame for the bars' context menu at the
    // screen point.
    t.tools.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(t.frame->menuBar, &t.tools);
    POINT expected{5, 6};
    t.tools.ClientToScreen(&expected);
    EXPECT_EQ(t.frame->menuPoint.x, expected.x);
    EXPECT_EQ(t.frame->menuPoint.y, expected.y);
}

TEST(BCGPToolBar, CustomisedButtonsOfProgramClassesSurviveARestart)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    testing_support::ScopedUserHome home;
    CTestApp app;
    {
        BarsFrame t;
        // Customising: a label button of the program's class is added, a
        // stock button removed.
        CLabelButton label;
        label.m_nID = ID_BLUR;
        label.m_strText = L"Blur more";
        ASSERT_EQ(t.tools.InsertButton(label, 0), 0);
        EXPECT_TRUE(t.tools.GetButton(0)->IsKindOf(RUNTIME_CLASS(CLabelButton)));
        ASSERT_TRUE(t.tools.RemoveButton(t.tools.CommandToIndex(ID_CROP)));
        ASSERT_TRUE(t.tools.SaveState());
    }
    BarsFrame t;
    ASSERT_TRUE(t.tools.LoadState());
    ASSERT_EQ(t.tools.GetCount(), 5);
    EXPECT_TRUE(t.tools.GetButton(0)->IsKindOf(RUNTIME_CLASS(CLabelButton)));
    EXPECT_EQ(t.tools.GetButton(0)->m_strText, CString(L"Blur more"));
    EXPECT_TRUE(t.tools.GetButton(0)->m_bText);
    EXPECT_EQ(t.tools.CommandToIndex(ID_CROP), -1);
    EXPECT_EQ(t.tools.CommandToIndex(ID_ROTATE), 4);
    // The text widens the button.
    EXPECT_GT(t.tools.GetButton(0)->m_rect.right - t.tools.GetButton(0)->m_rect.left,
              t.tools.GetButton(1)->m_rect.right - t.tools.GetButton(1)->m_rect.left);

    // Damaged lists leave the bar as its resource made it.
    struct Damage {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Damage> cases = {
        {"cut short", {2, 0, 0, 0, 18, 0}},
        {"a class that is no button", {1, 0, 0, 0, 7, 0, 'C', 'O', 'b', 'j', 'e', 'c', 't', 0xBC, 2, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0}},
        {"a count beyond reason", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"bytes after the last button", {0, 0, 0, 0, 1}},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        {
            CString key = BCGPGetRegPath(L"BCGPToolBar");
            key += L"BCGPToolBar-59392";
            CBCGPRegistry reg(FALSE);
            ASSERT_TRUE(reg.Open(key));
            reg.Write(L"Buttons", damage.bytes.data(), static_cast<DWORD>(damage.bytes.size()));
        }
        BarsFrame fresh;
        EXPECT_FALSE(fresh.tools.LoadState());
        EXPECT_EQ(fresh.tools.GetCount(), 5);
        EXPECT_EQ(fresh.tools.CommandToIndex(ID_CROP), 3);
    }
}

TEST(BCGPStatusBar, IndicatorsIconsAndAnimationShapeThePanes)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    ASSERT_EQ(t.status.GetCount(), 3);
    EXPECT_EQ(t.status.GetPaneText(1), CString(L"Sharpen"));
    RECT client{}, first{}, last{};
    t.status.GetClientRect(&client);
    t.status.GetItemRect(0, &first);
    t.status.GetItemRect(2, &last);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(last.right, client.right);

    // An icon widens its pane, taking room from the stretching one.
    RECT before{}, after{};
    t.status.GetItemRect(1, &before);
    t.status.SetPaneIcon(1, LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
    t.status.GetItemRect(1, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 20);
    t.status.GetItemRect(0, &first);
    EXPECT_EQ(first.right, after.left);

    // The animation steps through its frames on its timer and wraps.
    HIMAGELIST frames = ImageList_Create(4, 4, ILC_COLOR32, 3, 0);
    HBITMAP strip = LoadBitmapW(nullptr, MAKEINTRESOURCEW(ID_BAR_IMAGES));
    ImageList_Add(frames, strip, nullptr);
    t.status.SetPaneAnimation(2, frames, 100);
    EXPECT_EQ(t.status.GetAnimationFrame(2), 0);
    for (int step = 1; step <= 4; ++step)
        t.status.SendMessage(WM_TIMER, 0xBC00 + 2);
    EXPECT_EQ(t.status.GetAnimationFrame(2), 0);
    t.status.SendMessage(WM_TIMER, 0xBC00 + 2);
    EXPECT_EQ(t.status.GetAnimationFrame(2), 1);
    t.status.SetPaneAnimation(2, nullptr);
    ImageList_Destroy(frames);
    DeleteObject(strip);
}

namespace {

// Counts the menu items the visual manager paints.
int g_menuItemsPainted = 0;

class CCountingManager : public CBCGPVisualManager {
    DECLARE_DYNCREATE(CCountingManager)
public:
    void PaintMenuItem(CDC* dc, const RECT& rect, LPCWSTR text, UINT state) override
    {
        ++g_menuItemsPainted;
        CBCGPVisualManager::PaintMenuItem(dc, rect, text, state);
    }
};
IMPLEMENT_DYNCREATE(CCountingManager, CBCGPVisualManager)

std::vector<WPARAM> g_menuKeys;

void PressMenuKeys(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = FindWindowExW(nullptr, nullptr, L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup))
        return;
    KillTimer(nullptr, timer);
    // Let the popup paint before it is answered.
    UpdateWindow(popup);
    for (WPARAM key : g_menuKeys)
        PostMessageW(popup, WM_KEYDOWN, key, 0);
}

HMENU EditMenu(LPCWSTR edit = L"Edit", LPCWSTR rotate = L"Rotate!")
{
    HMENU bar = CreateMenu();
    HMENU items = CreatePopupMenu();
    AppendMenuW(items, MF_STRING, ID_BLUR, L"Blur");
    AppendMenuW(items, MF_STRING, ID_SHARPEN, L"Sharpen\tCtrl+K");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(items), edit);
    AppendMenuW(bar, MF_STRING, ID_ROTATE, rotate);
    return bar;
}

} // namespace

TEST(BCGPMenuBar, IsAToolBarWhosePopupsAreUpdatedAndPaintedByTheManager)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CCountingManager)));
    {
        BarsFrame t;
        CBCGPMenuBar menuBar;
        ASSERT_TRUE(menuBar.Create(t.frame));
        ASSERT_TRUE(menuBar.CreateFromMenu(EditMenu()));
        t.frame->RecalcLayout();
        ASSERT_EQ(menuBar.GetCount(), 2);
        EXPECT_EQ(menuBar.GetButton(0)->m_strText, CString(L"Edit"));
        EXPECT_TRUE(menuBar.GetButton(0)->IsKindOf(RUNTIME_CLASS(CBCGPToolbarMenuButton)));
        // Idle updates leave sub-menu buttons (no command of their own) alone.
        menuBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_FALSE(menuBar.GetButton(0)->m_nStyle & TBBS_DISABLED);

        // With Blur disabled by its update handler, the first key reaches
        // Sharpen; enabled, Blur.
        g_commands.clear();
        g_menuItemsPainted = 0;
        g_blurEnabled = FALSE;
        g_menuKeys = {VK_DOWN, VK_RETURN};
        SetTimer(nullptr, 0, 10, PressMenuKeys);
        Click(&menuBar, menuBar.GetButton(0)->m_rect);
        g_blurEnabled = TRUE;
        SetTimer(nullptr, 0, 10, PressMenuKeys);
        Click(&menuBar, menuBar.GetButton(0)->m_rect);
        // A top-level item without a sub-menu is a command of its own.
        Click(&menuBar, menuBar.GetButton(1)->m_rect);
        EXPECT_EQ(g_commands, (std::vector<UINT>{ID_SHARPEN, ID_BLUR, ID_ROTATE}));
        EXPECT_GT(g_menuItemsPainted, 0);

        // The context-menu manager shows the same kind of popup and can
        // answer the choice instead of sending it.
        CBCGPContextMenuManager menus;
        HMENU context = EditMenu();
        g_menuKeys = {VK_DOWN, VK_DOWN, VK_RETURN};
        SetTimer(nullptr, 0, 10, PressMenuKeys);
        EXPECT_EQ(menus.TrackPopupMenu(GetSubMenu(context, 0), 40, 40, t.frame), ID_SHARPEN);
        DestroyMenu(context);
        EXPECT_EQ(menus.GetMenuByName(L"none"), nullptr);
    }
    CBCGPVisualManager::SetDefaultManager(nullptr);
}

// The default look of the bars: a tool bar with a checked, a disabled, a
// hot and a normal button around a separator; a status bar with an
// indicator icon.
TEST(BCGPToolBar, DefaultLookOfButtonStatesAndStatusPanes)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    CBCGPVisualManager::SetDefaultManager(nullptr);
    BarsFrame t;
    g_blurEnabled = FALSE;
    t.tools.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    const RECT crop = t.tools.GetButton(3)->m_rect;
    t.tools.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(crop.left + 2, crop.top + 2));
    g_blurEnabled = TRUE;

    Surface bar(120, 20);
    t.tools.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bar.dc.m_hDC), PRF_CLIENT);
    EXPECT_TRUE(MatchesGolden(bar.Picture(), "bcg_toolbar_states"));

    t.status.SetPaneIcon(1, LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
    t.status.SetPaneText(0, L"Ready");
    RECT statusRect{};
    t.status.GetClientRect(&statusRect);
    Surface status(static_cast<int>(statusRect.right), static_cast<int>(statusRect.bottom));
    t.status.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(status.dc.m_hDC), PRF_CLIENT);
    EXPECT_TRUE(MatchesGolden(status.Picture(), "bcg_statusbar"));
}

// The kit's slider is the framework's trackbar in owner-painted mode: the
// visual manager paints its channel and thumb where the trackbar says
// they are.
TEST(BCGPSliderCtrl, TheVisualManagerPaintsTheTrackbarsParts)
{
    Watchdog watchdog;
    TestApplication();
    CBCGPVisualManager::SetDefaultManager(nullptr);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr));
    CBCGPSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, RECT{0, 0, 160, 30}, &host, 3245));
    slider.SetRange(0, 99);
    slider.SetPos(50);
    RECT channel{}, thumb{};
    slider.GetChannelRect(&channel);
    slider.GetThumbRect(&thumb);
    EXPECT_GT(channel.right - channel.left, 100);
    EXPECT_GT(thumb.left, channel.left + 40);
    EXPECT_LT(thumb.right, channel.right - 40);

    // The trackbar is a wrapped widget: its picture is the widget's own.
    auto entry = WindowTable::Find(slider.m_hWnd);
    ASSERT_TRUE(entry && entry->host);
    const QImage picture = entry->host->grab().toImage();
    entry.reset();
    EXPECT_TRUE(MatchesGolden(picture, "bcg_slider"));
    host.DestroyWindow();
}

namespace {

class CSepiaManager : public CBCGPVisualManager {
    DECLARE_DYNCREATE(CSepiaManager)
public:
    COLORREF ListControlFillColor(CWnd*) override { return RGB(240, 230, 200); }
    COLORREF ListControlTextColor(CWnd*) override { return RGB(90, 60, 20); }
};
IMPLEMENT_DYNCREATE(CSepiaManager, CBCGPVisualManager)

} // namespace

// In the visual-manager style the list and tree take the manager's colours,
// and take them again when the manager is replaced.
TEST(BCGPListCtrl, ListAndTreeFollowTheVisualManager)
{
    Watchdog watchdog;
    TestApplication();
    CBCGPVisualManager::SetDefaultManager(nullptr);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CBCGPListCtrl list;
    CBCGPTreeCtrl tree;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 150, 200}, &host, 3020));
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{150, 0, 300, 200}, &host, 3274));
    list.SetBkColor(RGB(1, 2, 3));
    list.EnableVisualManagerStyle();
    EXPECT_EQ(list.GetBkColor(), GetGlobalData().clrWindow);
    ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CSepiaManager)));
    EXPECT_EQ(list.GetBkColor(), RGB(240, 230, 200));
    EXPECT_EQ(list.GetTextColor(), RGB(90, 60, 20));
    // The tree was not switched to the style: it keeps its own colours
    // until it is.
    EXPECT_NE(tree.SetBkColor(RGB(5, 5, 5)), RGB(240, 230, 200));
    tree.EnableVisualManagerStyle();
    EXPECT_EQ(tree.SetBkColor(RGB(5, 5, 5)), RGB(240, 230, 200));
    CBCGPVisualManager::SetDefaultManager(nullptr);
    host.DestroyWindow();
}

// A combo-box button shows a combo box in its place on the bar, keeps its
// items in copies, and choosing an item sends its command.
TEST(BCGPToolBar, ComboBoxButtonsChooseAndSendTheirCommand)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPToolbarComboBoxButton zoom(ID_ROTATE, -1, CBS_DROPDOWNLIST, 90);
    zoom.AddItem(L"50 %", 50);
    zoom.AddItem(L"100 %", 100);
    zoom.SelectItem(1);
    const int index = t.second.InsertButton(zoom);
    ASSERT_EQ(index, 0);
    auto* placed = dynamic_cast<CBCGPToolbarComboBoxButton*>(t.second.GetButton(index));
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetComboBox(), nullptr);
    CComboBox* combo = placed->GetComboBox();
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(RectInParent(combo->m_hWnd).left, placed->m_rect.left);
    EXPECT_EQ(placed->m_rect.right - placed->m_rect.left, 90);

    g_commands.clear();
    combo->SetCurSel(0);
    t.second.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ROTATE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
    PumpPending();
    EXPECT_TRUE(g_commands.empty());
    t.second.SendMessage(WM_COMMAND, MAKEWPARAM(ID_ROTATE, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo->m_hWnd));
    PumpPending();
    EXPECT_EQ(g_commands, (std::vector<UINT>{ID_ROTATE}));
    EXPECT_EQ(placed->GetCurSel(), 0);
    EXPECT_EQ(placed->GetItemData(placed->GetCurSel()), 50u);
    // Removing the button takes its combo box off the bar.
    const HWND comboWindow = combo->m_hWnd;
    t.second.RemoveButton(index);
    EXPECT_FALSE(IsWindow(comboWindow));
}

// The customise dialog adds a command's button after the selected one and
// removes the selected button; while it is open, clicks on the bars select
// instead of sending commands; the frame hears when customising starts and
// ends.
TEST(BCGPToolbarCustomize, AddsAndRemovesButtonsWhileTheBarsAreCustomised)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(t.frame));
    ASSERT_TRUE(menuBar.CreateFromMenu(EditMenu()));
    auto* dialog = new CBCGPToolbarCustomize(t.frame, TRUE);
    ASSERT_EQ(dialog->GetCategoryCount(), 1); // "Edit" from the menu bar
    ASSERT_EQ(dialog->GetCommandCount(0), 2);
    ASSERT_TRUE(dialog->Create());
    EXPECT_TRUE(CBCGPToolBar::IsCustomizeMode());
    EXPECT_EQ(t.frame->customizeNotices, (std::vector<bool>{true}));
    ASSERT_EQ(dialog->GetActivePage(), dialog->GetCommandsPage());
    HWND commandsPage = dialog->GetCommandsPage()->m_hWnd;

    // A click selects the Blur button (it sends nothing); Add puts the
    // chosen command, Sharpen (the second of the category), after it.
    g_commands.clear();
    Click(&t.tools, t.tools.GetButton(1)->m_rect);
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(CBCGPToolBar::GetSelectedBar(), &t.tools);
    SendDlgItemMessageW(commandsPage, CBCGPCommandsPage::IDC_COMMANDS, LB_SETCURSEL, 1, 0);
    SendMessageW(commandsPage, WM_COMMAND, MAKEWPARAM(CBCGPCommandsPage::IDC_ADD, BN_CLICKED), 0);
    ASSERT_EQ(t.tools.GetCount(), 6);
    EXPECT_EQ(t.tools.GetButton(2)->m_nID, ID_SHARPEN);
    EXPECT_EQ(t.tools.GetButton(2)->m_strText, CString(L"Sharpen"));

    // Selecting the crop button and removing it.
    Click(&t.tools, t.tools.GetButton(t.tools.CommandToIndex(ID_CROP))->m_rect);
    SendMessageW(commandsPage, WM_COMMAND, MAKEWPARAM(CBCGPCommandsPage::IDC_REMOVE, BN_CLICKED), 0);
    EXPECT_EQ(t.tools.CommandToIndex(ID_CROP), -1);
    EXPECT_EQ(t.tools.GetCount(), 5);

    // With no button selected, Add puts the command at the end of the bar
    // chosen on the tool-bars page.
    CBCGPToolBar::SetCustomizeMode(FALSE);
    CBCGPToolBar::SetCustomizeMode(TRUE);
    ASSERT_EQ(CBCGPToolBar::GetSelectedBar(), nullptr);
    ASSERT_EQ(dialog->GetChosenToolbar(), &t.tools);
    SendMessageW(commandsPage, WM_COMMAND, MAKEWPARAM(CBCGPCommandsPage::IDC_ADD, BN_CLICKED), 0);
    ASSERT_EQ(t.tools.GetCount(), 6);
    EXPECT_EQ(t.tools.GetButton(5)->m_nID, ID_SHARPEN);

    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_FALSE(CBCGPToolBar::IsCustomizeMode());
    EXPECT_EQ(t.frame->customizeNotices, (std::vector<bool>{true, false}));
    Click(&t.tools, t.tools.GetButton(0)->m_rect);
    EXPECT_EQ(g_commands, (std::vector<UINT>{ID_SHARPEN}));
}

// A tool-bars page that asks its own question: it counts the questions and
// gives the answer the test sets.
class CAnsweringToolbarsPage : public CBCGPToolbarsPage {
public:
    using CBCGPToolbarsPage::CBCGPToolbarsPage;
    bool answerYes = false;
    int questions = 0;

protected:
    void OnResetToolbar() override
    {
        ++questions;
        if (answerYes)
            RestoreSelectedToolbar();
    }
    void OnResetAllToolbars() override
    {
        ++questions;
        if (answerYes)
            RestoreAllToolbars();
    }
};

// A dialog that puts its own tool-bars page in the kit's place and orders
// the pages tool bars, options, commands.
class CReorderedCustomize : public CBCGPToolbarCustomize {
public:
    explicit CReorderedCustomize(CFrameWnd* frame) : CBCGPToolbarCustomize(frame, TRUE)
    {
        RemovePage(m_pToolbarsPage);
        delete m_pToolbarsPage;
        m_pToolbarsPage = toolbars = new CAnsweringToolbarsPage(frame);
        RemovePage(m_pCommandsPage);
        RemovePage(m_pOptionsPage);
        AddPage(m_pToolbarsPage);
        AddPage(m_pOptionsPage);
        AddPage(m_pCommandsPage);
    }
    CAnsweringToolbarsPage* toolbars;
};

CString TabText(CTabCtrl* tabs, int index)
{
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tabs->m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The dialog's pages are made from templates in memory, can be replaced
// and re-ordered by a derived dialog, and the tool-bars page's resets
// change the bars only when the question is answered Yes.
TEST(BCGPToolbarCustomize, ADerivedDialogReplacesAndReordersThePages)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    ASSERT_TRUE(t.second.LoadToolBar(ID_BAR_TOOLS, ID_BAR_IMAGES));
    auto* dialog = new CReorderedCustomize(t.frame);
    ASSERT_TRUE(dialog->Create());
    ASSERT_EQ(dialog->GetPageCount(), 3);
    CTabCtrl* tabs = dialog->GetTabControl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(TabText(tabs, 0), CString(L"Toolbars"));
    EXPECT_EQ(TabText(tabs, 1), CString(L"Options"));
    EXPECT_EQ(TabText(tabs, 2), CString(L"Commands"));
    ASSERT_EQ(dialog->GetActivePage(), dialog->toolbars);
    HWND page = dialog->toolbars->m_hWnd;
    ASSERT_NE(GetDlgItem(page, CBCGPToolbarsPage::IDC_TOOLBARS), nullptr);
    EXPECT_EQ(SendDlgItemMessageW(page, CBCGPToolbarsPage::IDC_TOOLBARS, LB_GETCOUNT, 0, 0), 2);

    // Every page can be shown.
    EXPECT_TRUE(dialog->SetActivePage(2));
    EXPECT_NE(GetDlgItem(dialog->GetCommandsPage()->m_hWnd, CBCGPCommandsPage::IDC_COMMANDS), nullptr);
    EXPECT_TRUE(dialog->SetActivePage(0));

    const int original = t.tools.GetCount();
    t.tools.RemoveButton(0);
    t.second.RemoveButton(0);
    SendDlgItemMessageW(page, CBCGPToolbarsPage::IDC_TOOLBARS, LB_SETCURSEL, 0, 0);
    const struct {
        UINT command;
        bool answerYes;
        int toolsCount;
        int secondCount;
    } steps[] = {
        {CBCGPToolbarsPage::IDC_RESET, false, original - 1, original - 1},
        {CBCGPToolbarsPage::IDC_RESET_ALL, false, original - 1, original - 1},
        {CBCGPToolbarsPage::IDC_RESET, true, original, original - 1},
        {CBCGPToolbarsPage::IDC_RESET_ALL, true, original, original},
    };
    int questions = 0;
    for (const auto& step : steps) {
        dialog->toolbars->answerYes = step.answerYes;
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(step.command, BN_CLICKED), 0);
        EXPECT_EQ(dialog->toolbars->questions, ++questions);
        EXPECT_EQ(t.tools.GetCount(), step.toolsCount) << step.command << " " << step.answerYes;
        EXPECT_EQ(t.second.GetCount(), step.secondCount) << step.command << " " << step.answerYes;
    }
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_FALSE(CBCGPToolBar::IsCustomizeMode());
}

namespace {

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[128] = {};
    GetWindowTextW(hwnd, text, 128);
    return text;
}

} // namespace

TEST(BCGPKeyHelper, ShortcutsReadAsTheUserTypesThem)
{
    const struct {
        ACCEL accel;
        const wchar_t* text;
    } cases[] = {
        {{FVIRTKEY | FCONTROL, 'K', 1}, L"Ctrl+K"},
        {{FVIRTKEY, 0x74, 1}, L"F5"},
        {{FVIRTKEY | FCONTROL | FSHIFT | FALT, 0x2E, 1}, L"Ctrl+Shift+Alt+Del"},
        {{FVIRTKEY | FSHIFT, '7', 1}, L"Shift+7"},
        {{FVIRTKEY, 0x63, 1}, L"Num 3"},
        {{FVIRTKEY, 0xFF, 1}, L"Key 255"}, // unknown keys are never blank
        {{0, 'k', 1}, L"k"},               // a character, as typed
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBCGPKeyHelper::Format(c.accel), CString(c.text)) << c.text;
}

// A button's tip is its own text, else the tip part of its command's
// string, with the frame's shortcut for the command when the user wants
// it; separators and commands without a tip part have none.
TEST(BCGPToolBar, ButtonTipsNameTheCommandAndItsShortcut)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL | FSHIFT, 'C', ID_CROP}, {FVIRTKEY, 0x74, ID_ROTATE}};
    t.frame->m_hAccelTable = CreateAcceleratorTableW(keys, 2);
    CBCGPToolbarButton rotate(ID_ROTATE, -1, L"&Rotate");
    rotate.m_bText = TRUE;
    const int rotateIndex = t.tools.InsertButton(rotate);
    const int crop = t.tools.CommandToIndex(ID_CROP);
    const struct {
        int index;
        BOOL shortcuts;
        const wchar_t* tip;
    } cases[] = {
        {crop, TRUE, L"Crop to selection (Ctrl+Shift+C)"},
        {crop, FALSE, L"Crop to selection"},
        {rotateIndex, TRUE, L"Rotate (F5)"},
        {t.tools.CommandToIndex(ID_SHARPEN), TRUE, L""}, // its string has no tip part
        {2, TRUE, L""},                                  // the separator
        {99, TRUE, L""},
    };
    for (const auto& c : cases) {
        CBCGPToolBar::SetShowTooltips(TRUE, c.shortcuts);
        EXPECT_EQ(t.tools.GetButtonTip(c.index), CString(c.tip)) << c.index;
    }
    CBCGPToolBar::SetShowTooltips(TRUE, TRUE);
}

// Resting the pointer on a button shows its tip; with tips turned off, or
// while the bars are customised, nothing shows.
TEST(BCGPToolBar, TheTipShowsWhileTipsAreOnAndTheBarsAreNotCustomised)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPToolTipCtrl* tip = t.tools.GetToolTip();
    ASSERT_NE(tip, nullptr);
    tip->SetDelayTime(TTDT_INITIAL, 10);
    const RECT r = t.tools.GetButton(t.tools.CommandToIndex(ID_CROP))->m_rect;
    const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    auto hover = [&] {
        t.tools.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.right + 300, 1));
        t.tools.SendMessage(WM_MOUSEMOVE, 0, centre);
        return PumpMessagesUntil([&] { return IsWindowVisible(tip->m_hWnd) != FALSE; });
    };

    ASSERT_TRUE(hover());
    EXPECT_EQ(TextOf(tip->m_hWnd), L"Crop to selection");

    const struct {
        BOOL tipsOn;
        BOOL customizing;
    } quiet[] = {{FALSE, FALSE}, {TRUE, TRUE}};
    for (const auto& q : quiet) {
        CBCGPToolBar::SetShowTooltips(q.tipsOn, TRUE);
        CBCGPToolBar::SetCustomizeMode(q.customizing);
        EXPECT_FALSE(hover()) << q.tipsOn << q.customizing;
    }
    CBCGPToolBar::SetCustomizeMode(FALSE);
    CBCGPToolBar::SetShowTooltips(TRUE, TRUE);
    EXPECT_TRUE(hover());
}

// The options page turns the bars' tips and their shortcut keys on and off
// at once; the shortcut choice is offered only while tips are on.
TEST(BCGPToolbarCustomize, TheOptionsPageSwitchesTheBarsTips)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    auto* dialog = new CBCGPToolbarCustomize(t.frame);
    ASSERT_TRUE(dialog->Create());
    EXPECT_FALSE(dialog->GetOptionsPage()->FrameHasMenuBar());
    ASSERT_TRUE(dialog->SetActivePage(dialog->GetOptionsPage()));
    HWND page = dialog->GetOptionsPage()->m_hWnd;
    HWND tips = GetDlgItem(page, CBCGPOptionsPage::IDC_SHOW_TOOLTIPS);
    HWND keys = GetDlgItem(page, CBCGPOptionsPage::IDC_SHOW_SHORTCUTS);
    ASSERT_EQ(SendMessageW(tips, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(keys));

    SendMessageW(tips, BM_CLICK, 0, 0);
    EXPECT_FALSE(CBCGPToolBar::m_bShowTooltips);
    EXPECT_FALSE(IsWindowEnabled(keys));
    SendMessageW(tips, BM_CLICK, 0, 0);
    SendMessageW(keys, BM_CLICK, 0, 0);
    EXPECT_TRUE(CBCGPToolBar::m_bShowTooltips);
    EXPECT_FALSE(CBCGPToolBar::m_bShowShortcutKeys);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    CBCGPToolBar::SetShowTooltips(TRUE, TRUE);
}

namespace {

std::vector<std::wstring> ListItems(HWND list)
{
    std::vector<std::wstring> items;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

} // namespace

// With a keyboard manager and a frame with shortcuts, the dialog has a
// keyboard page listing the chosen command's shortcuts; removing one
// changes the frame's table (other commands keep theirs) and Reset All
// gives the first table back. Without shortcuts there is no such page.
TEST(BCGPToolbarCustomize, TheKeyboardPageRemovesAndResetsShortcuts)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(t.frame));
    ASSERT_TRUE(menuBar.CreateFromMenu(EditMenu()));
    CBCGPKeyboardManager keyboard;
    {
        auto* plain = new CBCGPToolbarCustomize(t.frame, TRUE);
        EXPECT_EQ(plain->GetKeyboardPage(), nullptr);
        delete plain; // never shown
    }
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'K', ID_SHARPEN}, {FVIRTKEY, 0x74, ID_SHARPEN}, {FVIRTKEY, 'B', ID_BLUR}};
    t.frame->m_hAccelTable = CreateAcceleratorTableW(keys, 3);
    auto* dialog = new CBCGPToolbarCustomize(t.frame, TRUE);
    ASSERT_NE(dialog->GetKeyboardPage(), nullptr);
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(dialog->GetPageIndex(dialog->GetKeyboardPage()), 2);
    ASSERT_TRUE(dialog->SetActivePage(dialog->GetKeyboardPage()));
    HWND page = dialog->GetKeyboardPage()->m_hWnd;
    HWND commands = GetDlgItem(page, CBCGPKeyboardPage::IDC_KEY_COMMANDS);
    HWND current = GetDlgItem(page, CBCGPKeyboardPage::IDC_CURRENT_KEYS);
    auto choose = [&](int command) {
        SendMessageW(commands, LB_SETCURSEL, static_cast<WPARAM>(command), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(CBCGPKeyboardPage::IDC_KEY_COMMANDS, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(commands));
    };
    choose(1); // Sharpen
    EXPECT_EQ(ListItems(current), (std::vector<std::wstring>{L"Ctrl+K", L"F5"}));
    SendMessageW(current, LB_SETCURSEL, 1, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CBCGPKeyboardPage::IDC_REMOVE_KEY, BN_CLICKED), 0);
    EXPECT_EQ(ListItems(current), (std::vector<std::wstring>{L"Ctrl+K"}));
    EXPECT_EQ(keyboard.GetAccelerators(t.frame).size(), 2u);
    choose(0); // Blur keeps its key
    EXPECT_EQ(ListItems(current), (std::vector<std::wstring>{L"B"}));

    SendMessageW(page, WM_COMMAND, MAKEWPARAM(CBCGPKeyboardPage::IDC_RESET_KEYS, BN_CLICKED), 0);
    EXPECT_EQ(keyboard.GetAccelerators(t.frame).size(), 3u);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

namespace {

// A key message as the message loop hands it to the frame.
BOOL Key(CWnd* frame, UINT message, WPARAM key, LPARAM flags = 0)
{
    MSG msg{frame->m_hWnd, message, key, flags, 0, {}, 0};
    return frame->PreTranslateMessage(&msg);
}

constexpr WPARAM kAlt = 0x12;

} // namespace

// Alt alone makes the first menu item current; the arrows move round the
// items; Down opens one; Esc leaves; mnemonics open their item with Alt at
// any time, and alone while an item is current. An Alt used by an
// accelerator makes nothing current.
TEST(BCGPMenuBar, TheKeyboardReachesTheMenus)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(t.frame));
    ASSERT_TRUE(menuBar.CreateFromMenu(EditMenu(L"&Edit", L"Fish && &Rotate")));
    t.frame->RecalcLayout();
    g_blurEnabled = TRUE;

    EXPECT_FALSE(Key(t.frame, WM_SYSKEYDOWN, kAlt));
    EXPECT_TRUE(Key(t.frame, WM_SYSKEYUP, kAlt));
    EXPECT_EQ(menuBar.GetKeyboardItem(), 0);
    const struct {
        WPARAM key;
        int item;
    } moves[] = {{VK_RIGHT, 1}, {VK_RIGHT, 0}, {VK_LEFT, 1}, {VK_ESCAPE, -1}};
    for (const auto& m : moves) {
        EXPECT_TRUE(Key(t.frame, WM_KEYDOWN, m.key));
        EXPECT_EQ(menuBar.GetKeyboardItem(), m.item) << m.key;
    }
    // Once no item is current, keys are the window's again.
    EXPECT_FALSE(Key(t.frame, WM_KEYDOWN, VK_RIGHT));

    g_commands.clear();
    // Alt, then Down opens Edit: the second item is Sharpen.
    Key(t.frame, WM_SYSKEYDOWN, kAlt);
    Key(t.frame, WM_SYSKEYUP, kAlt);
    g_menuKeys = {VK_DOWN, VK_DOWN, VK_RETURN};
    SetTimer(nullptr, 0, 10, PressMenuKeys);
    EXPECT_TRUE(Key(t.frame, WM_KEYDOWN, VK_DOWN));
    // Alt+E opens Edit; its first item is Blur.
    g_menuKeys = {VK_DOWN, VK_RETURN};
    SetTimer(nullptr, 0, 10, PressMenuKeys);
    EXPECT_TRUE(Key(t.frame, WM_SYSCHAR, 'e'));
    // The mnemonic after "&&" is R; alone while an item is current.
    Key(t.frame, WM_SYSKEYDOWN, kAlt);
    Key(t.frame, WM_SYSKEYUP, kAlt);
    EXPECT_TRUE(Key(t.frame, WM_CHAR, 'R'));
    EXPECT_EQ(menuBar.GetKeyboardItem(), -1);
    PumpPending();
    EXPECT_EQ(g_commands, (std::vector<UINT>{ID_SHARPEN, ID_BLUR, ID_ROTATE}));
    // Characters without Alt, and unknown letters with it, are not the bar's.
    EXPECT_FALSE(Key(t.frame, WM_CHAR, 'e'));
    EXPECT_FALSE(Key(t.frame, WM_SYSCHAR, 'q'));

    // Alt+S fires an accelerator; releasing Alt makes nothing current.
    const ACCEL keys[] = {{FVIRTKEY | FALT, 'S', ID_SHARPEN}};
    t.frame->m_hAccelTable = CreateAcceleratorTableW(keys, 1);
    Key(t.frame, WM_SYSKEYDOWN, kAlt);
    EXPECT_TRUE(Key(t.frame, WM_SYSKEYDOWN, 'S', 1 << 29));
    Key(t.frame, WM_SYSKEYUP, kAlt);
    EXPECT_EQ(menuBar.GetKeyboardItem(), -1);
}

namespace {

// The client point of `from` that lies over the client point `at` of `to`.
LPARAM Over(CWnd* from, CWnd* to, POINT at)
{
    to->ClientToScreen(&at);
    from->ScreenToClient(&at);
    return MAKELPARAM(static_cast<SHORT>(at.x), static_cast<SHORT>(at.y));
}

std::vector<UINT> Commands(const CBCGPToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

} // namespace

// While customising, a button dragged along its bar moves there, dragged
// onto another bar moves to that bar, and dropped away from every bar is
// removed; a press without a drag only selects. A command dragged from the
// commands page lands where it is dropped.
TEST(BCGPToolbarCustomize, ButtonsAreDraggedBetweenBarsAndFromTheCommandsPage)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPToolbarButton label(ID_ROTATE, -1, L"Turn");
    label.m_bText = TRUE;
    t.second.InsertButton(label);
    t.frame->RecalcLayout();
    CBCGPToolBar::SetCustomizeMode(TRUE);
    const std::vector<UINT> loaded = Commands(t.tools); // Sharpen, Blur, separator, Crop, Rotate

    auto drag = [&](int index, CWnd* onto, POINT at) {
        const RECT r = t.tools.GetButton(index)->m_rect;
        const LPARAM start = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        t.tools.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, start);
        t.tools.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Over(&t.tools, onto, at));
        t.tools.SendMessage(WM_LBUTTONUP, 0, Over(&t.tools, onto, at));
    };
    auto rightOf = [](CBCGPToolBar& bar, int index) {
        const RECT r = bar.GetButton(index)->m_rect;
        return POINT{r.right - 1, (r.top + r.bottom) / 2};
    };

    // A press and release in place selects and moves nothing.
    const RECT first = t.tools.GetButton(0)->m_rect;
    Click(&t.tools, first);
    EXPECT_EQ(Commands(t.tools), loaded);
    EXPECT_EQ(CBCGPToolBar::GetSelectedBar(), &t.tools);

    // Sharpen along its own bar, past Crop.
    drag(0, &t.tools, rightOf(t.tools, 3));
    EXPECT_EQ(Commands(t.tools), (std::vector<UINT>{ID_BLUR, 0, ID_CROP, ID_SHARPEN, ID_ROTATE}));
    EXPECT_EQ(t.tools.GetSelectedButton(), 3);
    // Blur onto the second bar, after its label.
    drag(0, &t.second, rightOf(t.second, 0));
    EXPECT_EQ(Commands(t.second), (std::vector<UINT>{ID_ROTATE, ID_BLUR}));
    EXPECT_EQ(Commands(t.tools), (std::vector<UINT>{0, ID_CROP, ID_SHARPEN, ID_ROTATE}));
    EXPECT_EQ(CBCGPToolBar::GetSelectedBar(), &t.second);
    // Crop onto the view: gone.
    drag(1, &t.view, POINT{5, 5});
    EXPECT_EQ(Commands(t.tools), (std::vector<UINT>{0, ID_SHARPEN, ID_ROTATE}));
    CBCGPToolBar::SetCustomizeMode(FALSE);

    // From the commands page: Sharpen (the second command of "Edit") onto
    // the tool bar's start.
    CBCGPMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(t.frame));
    ASSERT_TRUE(menuBar.CreateFromMenu(EditMenu()));
    t.frame->RecalcLayout();
    auto* dialog = new CBCGPToolbarCustomize(t.frame, TRUE);
    ASSERT_TRUE(dialog->Create());
    CBCGPCommandsPage* page = dialog->GetCommandsPage();
    CWnd* list = CWnd::FromHandle(GetDlgItem(page->m_hWnd, CBCGPCommandsPage::IDC_COMMANDS));
    SendMessageW(list->m_hWnd, LB_SETCURSEL, 1, 0);
    const LPARAM inList = MAKELPARAM(5, 5);
    const LPARAM onBar = Over(list, &t.tools, POINT{1, 5});
    auto mouse = [&](UINT message, LPARAM at) {
        MSG msg{list->m_hWnd, message, 0, at, 0, {}, 0};
        return page->PreTranslateMessage(&msg);
    };
    EXPECT_FALSE(mouse(WM_LBUTTONDOWN, inList));
    SendMessageW(list->m_hWnd, LB_SETCURSEL, 1, 0);
    EXPECT_FALSE(mouse(WM_MOUSEMOVE, onBar));
    EXPECT_TRUE(mouse(WM_LBUTTONUP, onBar));
    EXPECT_EQ(Commands(t.tools), (std::vector<UINT>{ID_SHARPEN, 0, ID_SHARPEN, ID_ROTATE}));
    EXPECT_EQ(t.tools.GetButton(0)->m_strText, CString(L"Sharpen"));
    // Released over the list itself, nothing is dropped.
    EXPECT_FALSE(mouse(WM_LBUTTONDOWN, inList));
    EXPECT_FALSE(mouse(WM_LBUTTONUP, MAKELPARAM(6, 6)));
    EXPECT_EQ(t.tools.GetCount(), 4);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

// With a menu bar the dialog has a menu page before the options page; its
// reset gives a menu bar loaded from a resource the items customising took
// away, and refuses a menu bar made from a menu handle.
TEST(BCGPToolbarCustomize, TheMenuPageResetsAMenuBarLoadedFromItsResource)
{
    Watchdog watchdog;
    TestApplication();
    ScopedResourceModule resources(PIXORY_TEST_RESOURCES);
    CTestApp app;
    BarsFrame t;
    CBCGPMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(t.frame));
    ASSERT_TRUE(menuBar.LoadMenuResource(551));
    t.frame->RecalcLayout();
    ASSERT_EQ(menuBar.GetCount(), 1);
    auto* dialog = new CBCGPToolbarCustomize(t.frame, TRUE);
    ASSERT_NE(dialog->GetMenuPage(), nullptr);
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(dialog->GetPageIndex(dialog->GetMenuPage()), dialog->GetPageIndex(dialog->GetOptionsPage()) - 1);
    ASSERT_TRUE(dialog->SetActivePage(dialog->GetMenuPage()));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog->GetMenuPage()->m_hWnd, CBCGPMenuPage::IDC_RESET_FRAME_MENU)));

    menuBar.RemoveButton(0);
    ASSERT_EQ(menuBar.GetCount(), 0);
    EXPECT_TRUE(dialog->GetMenuPage()->ResetFrameMenu());
    EXPECT_EQ(menuBar.GetCount(), 1);

    ASSERT_TRUE(menuBar.CreateFromMenu(EditMenu()));
    EXPECT_FALSE(dialog->GetMenuPage()->ResetFrameMenu());
    EXPECT_EQ(menuBar.GetCount(), 2);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}
