#include "TestSupport.h"

#include "framework/afx/CTabCtrl.h"
#include "framework/comctl/Controls.h"
#include "framework/comctl/ImageList.h"
#include "framework/user/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TabNotice {
    UINT code;
    int selection; // TCM_GETCURSEL when the notice came
};
std::vector<TabNotice> g_tabNotices;
bool g_vetoChange = false;
UINT g_destroyOn = 0; // a notice on which the parent destroys the control

LRESULT TabParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* n = reinterpret_cast<const NMHDR*>(lParam);
        g_tabNotices.push_back({n->code, static_cast<int>(SendMessageW(n->hwndFrom, TCM_GETCURSEL, 0, 0))});
        if (n->code == g_destroyOn) {
            DestroyWindow(n->hwndFrom);
            return 0;
        }
        if (n->code == TCN_SELCHANGING)
            return g_vetoChange ? TRUE : FALSE;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct TabFixture {
    HWND parent = nullptr;
    HWND tab = nullptr;

    explicit TabFixture(int width = 300, DWORD style = 0)
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"TabParent", TabParentProc);
        parent = CreateWindowExW(0, L"TabParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, width + 20, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        tab = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, width, 150,
                              parent, reinterpret_cast<HMENU>(77), nullptr, nullptr);
        g_tabNotices.clear();
        g_vetoChange = false;
        g_destroyOn = 0;
    }
    ~TabFixture()
    {
        if (IsWindow(parent))
            DestroyWindow(parent);
    }
    void Insert(std::initializer_list<const wchar_t*> texts)
    {
        int i = 0;
        for (const wchar_t* text : texts) {
            TCITEMW item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<LPWSTR>(text);
            item.lParam = 100 + i;
            SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&item));
        }
        g_tabNotices.clear();
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(tab, message, wParam, lParam); }
    POINT CentreOf(int index)
    {
        RECT r{};
        Send(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(int index)
    {
        const POINT p = CentreOf(index);
        SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        if (IsWindow(tab))
            SendMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
};

} // namespace

// How each way of changing the tab reaches the parent: user changes ask
// first and may be refused; TCM_SETCURSEL is silent.
TEST(TabControl, SelectionChangesNotifyAndHonourTheVeto)
{
    Watchdog watchdog;
    struct Case {
        const char* name;
        int action; // 0 click tab 2, 1 right arrow, 2 TCM_SETCURFOCUS 2, 3 TCM_SETCURSEL 2, 4 click the current tab
        bool veto;
        int selection;
        std::vector<UINT> codes;
    };
    const Case cases[] = {
        {"click", 0, false, 2, {TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}},
        {"click refused", 0, true, 0, {TCN_SELCHANGING, NM_CLICK}},
        {"arrow key", 1, false, 1, {TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}},
        {"arrow key refused", 1, true, 0, {TCN_KEYDOWN, TCN_SELCHANGING}},
        {"set focus", 2, false, 2, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {"set focus refused", 2, true, 0, {TCN_SELCHANGING}},
        {"set selection", 3, true, 2, {}},
        {"click on the current tab", 4, false, 0, {NM_CLICK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabFixture f;
        f.Insert({L"General", L"Colour", L"Output"});
        ASSERT_EQ(f.Send(TCM_GETCURSEL), 0);
        g_vetoChange = c.veto;
        switch (c.action) {
        case 0:
            f.Click(2);
            break;
        case 1:
            SendMessageW(f.tab, WM_KEYDOWN, VK_RIGHT, 0);
            break;
        case 2:
            f.Send(TCM_SETCURFOCUS, 2);
            break;
        case 3:
            EXPECT_EQ(f.Send(TCM_SETCURSEL, 2), 0);
            break;
        default:
            f.Click(0);
            break;
        }
        EXPECT_EQ(f.Send(TCM_GETCURSEL), c.selection);
        std::vector<UINT> codes;
        for (const TabNotice& n : g_tabNotices)
            codes.push_back(n.code);
        EXPECT_EQ(codes, c.codes);
        // The parent sees the old selection while asked and the new one when told.
        for (const TabNotice& n : g_tabNotices) {
            if (n.code == TCN_SELCHANGING) {
                EXPECT_EQ(n.selection, 0);
            } else if (n.code == TCN_SELCHANGE) {
                EXPECT_EQ(n.selection, c.selection);
            }
        }
    }
}

TEST(TabControl, AParentDestroyingTheControlInsideANoticeEndsTheChangeQuietly)
{
    Watchdog watchdog;
    for (UINT code : {TCN_SELCHANGING, TCN_SELCHANGE, TCN_KEYDOWN}) {
        TabFixture f;
        f.Insert({L"One", L"Two"});
        g_destroyOn = code;
        if (code == TCN_KEYDOWN)
            SendMessageW(f.tab, WM_KEYDOWN, VK_RIGHT, 0);
        else
            f.Click(1);
        EXPECT_FALSE(IsWindow(f.tab));
        EXPECT_EQ(g_tabNotices.back().code, code);
    }
}

TEST(TabControl, ItemsKeepTheirDataAndTheSelectionFollowsInsertsAndDeletes)
{
    Watchdog watchdog;
    TabFixture f;
    EXPECT_EQ(f.Send(TCM_GETCURSEL), -1);
    f.Insert({L"A", L"B", L"C"});
    EXPECT_EQ(f.Send(TCM_GETITEMCOUNT), 3);
    EXPECT_EQ(f.Send(TCM_GETCURSEL), 0); // the first item inserted is selected

    wchar_t buffer[3] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = buffer;
    item.cchTextMax = 3;
    ASSERT_TRUE(f.Send(TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::wstring(buffer), L"B");
    EXPECT_EQ(item.lParam, 101);
    EXPECT_FALSE(f.Send(TCM_GETITEMW, 3, reinterpret_cast<LPARAM>(&item)));

    struct Step {
        int selectFirst;
        UINT message;
        int index;
        int selection;
    };
    // Inserting before the selection moves it along; deleting it leaves none.
    const Step steps[] = {
        {1, TCM_INSERTITEMW, 0, 2},
        {2, TCM_DELETEITEM, 0, 1},
        {1, TCM_DELETEITEM, 1, -1},
        {1, TCM_DELETEITEM, 7, 1},
    };
    for (const Step& s : steps) {
        f.Send(TCM_SETCURSEL, static_cast<WPARAM>(s.selectFirst));
        TCITEMW added{};
        added.mask = TCIF_TEXT;
        added.pszText = const_cast<LPWSTR>(L"New");
        f.Send(s.message, static_cast<WPARAM>(s.index), reinterpret_cast<LPARAM>(&added));
        EXPECT_EQ(f.Send(TCM_GETCURSEL), s.selection);
    }
    EXPECT_EQ(f.Send(TCM_SETCURSEL, 9), -1);
    EXPECT_TRUE(g_tabNotices.empty());
}

TEST(TabControl, HitTestItemRectanglesAndTheDisplayAreaAgree)
{
    Watchdog watchdog;
    TabFixture f;
    f.Insert({L"Short", L"A much longer caption"});
    RECT first{}, second{};
    f.Send(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    f.Send(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(first.right, second.left);
    EXPECT_GT(second.right - second.left, first.right - first.left);

    TCHITTESTINFO hit{f.CentreOf(1), 0};
    EXPECT_EQ(f.Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEMLABEL);
    hit.pt = POINT{5, 140};
    EXPECT_EQ(f.Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);

    // The display area lies below the tabs and inside the control; asking
    // for the larger rectangle gives back the window rectangle.
    RECT area{0, 0, 300, 150};
    f.Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GE(area.top, first.bottom);
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, 300);
    f.Send(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 300);
    EXPECT_EQ(area.bottom, 150);

    // Fixed sizes and a minimum width.
    SetWindowLongW(f.tab, GWL_STYLE, GetWindowLongW(f.tab, GWL_STYLE) | TCS_FIXEDWIDTH);
    f.Send(TCM_SETITEMSIZE, 0, MAKELPARAM(90, 30));
    f.Send(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.right - second.left, 90);
    EXPECT_EQ(second.bottom - second.top, 30);
    EXPECT_EQ(f.Send(TCM_SETMINTABWIDTH, 0, 120), 0);
    f.Send(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(first.right - first.left, 120);
}

TEST(TabControl, TabsThatDoNotFitGetScrollArrowsThatMoveTheRow)
{
    Watchdog watchdog;
    TabFixture f(160);
    f.Insert({L"First tab", L"Second tab", L"Third tab", L"Fourth tab"});
    HWND arrows = FindWindowExW(f.tab, nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_TRUE(arrows);
    EXPECT_TRUE(IsWindowVisible(arrows));
    RECT before{};
    f.Send(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&before));
    SendMessageW(f.tab, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), reinterpret_cast<LPARAM>(arrows));
    RECT after{};
    f.Send(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&after));
    EXPECT_LT(after.left, before.left);
    // Selecting the last tab brings it into view.
    f.Send(TCM_SETCURSEL, 3);
    RECT last{}, client{};
    f.Send(TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
    GetClientRect(f.tab, &client);
    EXPECT_LE(last.right, client.right);
    // Removing tabs until they fit hides the arrows again.
    f.Send(TCM_DELETEITEM, 3);
    f.Send(TCM_DELETEITEM, 2);
    f.Send(TCM_DELETEITEM, 1);
    EXPECT_FALSE(IsWindowVisible(arrows));
}

namespace {

// A window with a tab control and one sibling page per tab, as dialogs
// that hold their pages themselves do.
class CPagesHost : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    CTabCtrl tabs;
    HWND pages[2] = {};
    void OnSelChange(NMHDR*, LRESULT* result)
    {
        const int shown = tabs.GetCurSel();
        for (int i = 0; i < 2; ++i)
            ::ShowWindow(pages[i], i == shown ? SW_SHOW : SW_HIDE);
        *result = 0;
    }
};

BEGIN_MESSAGE_MAP(CPagesHost, CWnd)
    ON_NOTIFY(TCN_SELCHANGE, 3913, OnSelChange)
END_MESSAGE_MAP()

} // namespace

TEST(CTabCtrl, PagesAreSiblingsShownByTheParentOnSelectionChange)
{
    Watchdog watchdog;
    TestApplication();
    CPagesHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Pages", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr));
    ASSERT_TRUE(host.tabs.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 305, 205}, &host, 3913));
    EXPECT_EQ(host.tabs.InsertItem(0, L"Folders"), 0);
    EXPECT_EQ(host.tabs.InsertItem(1, L"Files"), 1);
    RECT area{5, 5, 305, 205};
    host.tabs.AdjustRect(FALSE, &area);
    for (int i = 0; i < 2; ++i)
        host.pages[i] = CreateWindowExW(0, L"Static", L"page", WS_CHILD | (i == 0 ? WS_VISIBLE : 0), area.left, area.top,
                                        area.right - area.left, area.bottom - area.top, host.m_hWnd, nullptr, nullptr,
                                        nullptr);
    EXPECT_EQ(GetParent(host.pages[0]), GetParent(host.tabs.m_hWnd));
    host.tabs.SetCurFocus(1);
    EXPECT_EQ(host.tabs.GetCurSel(), 1);
    EXPECT_TRUE(IsWindowVisible(host.pages[1]));
    EXPECT_FALSE(IsWindowVisible(host.pages[0]));
    EXPECT_EQ(host.tabs.SetCurSel(0), 1); // silent: the pages stay as they are
    EXPECT_TRUE(IsWindowVisible(host.pages[1]));

    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
    CImageList list;
    list.Attach(images);
    EXPECT_EQ(host.tabs.SetImageList(&list), nullptr);
    EXPECT_EQ(host.tabs.GetImageList(), images);
    host.DestroyWindow();
}
