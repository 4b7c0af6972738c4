#include "TestSupport.h"

#include "ListTreeTestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/ImageList.h"
#include "framework/comctl/ListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Notice {
    UINT code;
    int item;
    int subItem;
    UINT newState;
    UINT oldState;
    DWORD stage; // custom-draw stage
};

std::vector<Notice> g_notices;
std::function<LRESULT(HWND, NMHDR*)> g_answer; // the parent's answer, else 0
bool g_record = true;

LRESULT ListParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    auto* n = reinterpret_cast<NMHDR*>(lParam);
    if (g_record) {
        Notice seen{n->code, -1, 0, 0, 0, 0};
        switch (n->code) {
        case LVN_ITEMCHANGING:
        case LVN_ITEMCHANGED:
        case LVN_INSERTITEM:
        case LVN_DELETEITEM:
        case LVN_DELETEALLITEMS:
        case LVN_BEGINDRAG:
        case LVN_BEGINRDRAG:
        case LVN_COLUMNCLICK: {
            const auto* lv = reinterpret_cast<const NMLISTVIEW*>(n);
            seen = Notice{n->code, lv->iItem, lv->iSubItem, lv->uNewState, lv->uOldState, 0};
            break;
        }
        case NM_CLICK:
        case NM_DBLCLK:
        case LVN_ITEMACTIVATE:
            seen.item = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
            break;
        case LVN_GETDISPINFOW:
        case LVN_BEGINLABELEDITW:
        case LVN_ENDLABELEDITW:
            seen.item = reinterpret_cast<const NMLVDISPINFOW*>(n)->item.iItem;
            seen.subItem = reinterpret_cast<const NMLVDISPINFOW*>(n)->item.iSubItem;
            break;
        case LVN_ODCACHEHINT:
            seen.item = reinterpret_cast<const NMLVCACHEHINT*>(n)->iFrom;
            seen.subItem = reinterpret_cast<const NMLVCACHEHINT*>(n)->iTo;
            break;
        case NM_CUSTOMDRAW: {
            const auto* cd = reinterpret_cast<const NMLVCUSTOMDRAW*>(n);
            seen.stage = cd->nmcd.dwDrawStage;
            seen.item = static_cast<int>(cd->nmcd.dwItemSpec);
            seen.subItem = cd->iSubItem;
            break;
        }
        default:
            break;
        }
        g_notices.push_back(seen);
    }
    return g_answer ? g_answer(hwnd, n) : 0;
}

size_t CountOf(UINT code)
{
    size_t n = 0;
    for (const Notice& seen : g_notices)
        n += seen.code == code;
    return n;
}

struct ListFixture : ::testing::Test {
    HWND parent = nullptr;
    HWND list = nullptr;

    // Table-driven tests call SetUp again for each case: the former case's
    // windows go first.
    void SetUp() override
    {
        if (parent)
            TearDown();
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"ListParent", ListParentProc);
        g_answer = nullptr;
        g_record = true;
        parent = CreateWindowExW(0, L"ListParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    void TearDown() override
    {
        g_answer = nullptr;
        if (IsWindow(parent))
            DestroyWindow(parent);
        parent = nullptr;
        g_notices.clear();
    }
    HWND Make(DWORD style, int width = 400, int height = 300)
    {
        list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
        return list;
    }
    void AddColumns(int count)
    {
        for (int c = 0; c < count; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<wchar_t*>(c == 0 ? L"Name" : L"Size");
            column.cx = 120;
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
    }
    int Add(const wchar_t* text, LPARAM param = 0, int at = 1000)
    {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<wchar_t*>(text);
        item.lParam = param;
        return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    std::wstring Text(int i, int subItem = 0)
    {
        wchar_t buffer[64] = {};
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    UINT State(int i, UINT mask = 0xFFFF)
    {
        return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), mask));
    }
    BOOL SetState(int i, UINT state, UINT mask)
    {
        LVITEMW item{};
        item.state = state;
        item.stateMask = mask;
        return static_cast<BOOL>(SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    }
    RECT Rect(int i, int code)
    {
        RECT r{code, 0, 0, 0};
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void Click(UINT down, POINT at, WPARAM keys = 0)
    {
        SendMessageW(list, down, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
        if (IsWindow(list) && down == WM_LBUTTONDOWN)
            SendMessageW(list, WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
    }
};

// The cache hint among the notices (the paint's first custom-draw notice comes before it).
Notice Hint()
{
    for (const Notice& n : g_notices)
        if (n.code == LVN_ODCACHEHINT)
            return n;
    return Notice{};
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

TEST_F(ListFixture, ItemsAndSubItemsAreStoredSortedAndAskedForWhenCallbacks)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT | LVS_SORTASCENDING));
    AddColumns(2);
    EXPECT_EQ(Add(L"pear"), 0);
    EXPECT_EQ(Add(L"apple"), 0); // sorted in front
    EXPECT_EQ(Add(L"zucchini"), 2);
    EXPECT_EQ(CountOf(LVN_INSERTITEM), 3u);
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = const_cast<wchar_t*>(L"12 KB");
    SendMessageW(list, LVM_SETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&sub));
    EXPECT_EQ(Text(1), L"pear");
    EXPECT_EQ(Text(1, 1), L"12 KB");

    // A callback text is asked for each time unless the parent lets the
    // list keep it (LVIF_DI_SETITEM).
    sub.iSubItem = 0;
    sub.pszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(list, LVM_SETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&sub));
    int asked = 0;
    g_answer = [&](HWND, NMHDR* n) -> LRESULT {
        if (n->code == LVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(n);
            ++asked;
            wcscpy(info->item.pszText, L"from parent");
            if (asked == 2)
                info->item.mask |= LVIF_DI_SETITEM;
        }
        return 0;
    };
    EXPECT_EQ(Text(2), L"from parent");
    EXPECT_EQ(Text(2), L"from parent");
    EXPECT_EQ(Text(2), L"from parent");
    EXPECT_EQ(asked, 2);

    g_notices.clear();
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
    EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 5, 0));
    EXPECT_EQ(CountOf(LVN_DELETEITEM), 1u);
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(CountOf(LVN_DELETEALLITEMS), 1u);
    EXPECT_EQ(CountOf(LVN_DELETEITEM), 3u); // one each, as the parent did not refuse them
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListFixture, StateChangesAreAskedForToldAndMayBeRefused)
{
    Watchdog watchdog;
    struct Case {
        const char* name;
        DWORD style;
        UINT refuseOn; // the parent refuses LVN_ITEMCHANGING for this new state
        std::vector<int> select;
        std::vector<int> selected;
    };
    const std::vector<Case> cases = {
        {"multiple", LVS_REPORT, 0, {0, 2}, {0, 2}},
        {"single selection keeps one", LVS_REPORT | LVS_SINGLESEL, 0, {0, 2}, {2}},
        {"refused", LVS_REPORT, LVIS_SELECTED, {0, 2}, {}},
        {"virtual", LVS_REPORT | LVS_OWNERDATA, 0, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(Make(c.style));
        AddColumns(1);
        if (c.style & LVS_OWNERDATA)
            SendMessageW(list, LVM_SETITEMCOUNT, 3, 0);
        else
            for (const wchar_t* t : {L"a", L"b", L"c"})
                Add(t);
        g_notices.clear();
        g_answer = [&](HWND, NMHDR* n) -> LRESULT {
            return n->code == LVN_ITEMCHANGING && c.refuseOn &&
                   (reinterpret_cast<NMLISTVIEW*>(n)->uNewState & c.refuseOn);
        };
        for (int i : c.select)
            SetState(i, LVIS_SELECTED, LVIS_SELECTED);
        std::vector<int> selected;
        for (int i = -1; (i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
            selected.push_back(i);
        EXPECT_EQ(selected, c.selected) << c.name;
        EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), static_cast<LRESULT>(c.selected.size())) << c.name;
        // Every change asked for is told once done; a refused one is not done.
        EXPECT_EQ(CountOf(LVN_ITEMCHANGED), c.refuseOn ? 0u : CountOf(LVN_ITEMCHANGING)) << c.name;
        TearDown();
    }
}

TEST_F(ListFixture, FocusIsHeldByOneItemAndAVirtualSelectAllIsOneNotice)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT | LVS_OWNERDATA));
    AddColumns(1);
    SendMessageW(list, LVM_SETITEMCOUNT, 100000, 0);
    SetState(5, LVIS_FOCUSED, LVIS_FOCUSED);
    SetState(9, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 9);
    EXPECT_EQ(State(5, LVIS_FOCUSED), 0u);
    g_notices.clear();
    SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].code, LVN_ITEMCHANGED);
    EXPECT_EQ(g_notices[0].item, -1);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 100000);
    SendMessageW(list, LVM_SETITEMCOUNT, 10, 0); // the selection beyond the new end goes
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 10);
}

// A virtual list asks only for the rows it shows, announced by a cache
// hint, however many rows it has; a page down asks for the next page.
TEST_F(ListFixture, AVirtualListAsksForTheVisibleRowsOnly)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT | LVS_OWNERDATA, 400, 300));
    AddColumns(2);
    SendMessageW(list, LVM_SETITEMCOUNT, 100000, 0);
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(perPage, 5);
    g_answer = [](HWND, NMHDR* n) -> LRESULT {
        if (n->code == LVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(n);
            if (info->item.mask & LVIF_TEXT)
                swprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), L"row %d", info->item.iItem);
        }
        return 0;
    };
    g_notices.clear();
    PrintClient(list, 400, 300);
    ASSERT_EQ(CountOf(LVN_ODCACHEHINT), 1u);
    EXPECT_EQ(Hint().item, 0);
    EXPECT_LE(Hint().subItem, perPage + 1);
    int highest = -1;
    for (const Notice& n : g_notices)
        if (n.code == LVN_GETDISPINFOW)
            highest = std::max(highest, n.item);
    EXPECT_LE(CountOf(LVN_GETDISPINFOW), static_cast<size_t>(2 * (perPage + 1)));
    EXPECT_LE(highest, perPage + 1);

    g_notices.clear();
    SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), perPage);
    PrintClient(list, 400, 300);
    ASSERT_EQ(CountOf(LVN_ODCACHEHINT), 1u);
    EXPECT_EQ(Hint().item, perPage);
    for (const Notice& n : g_notices) {
        if (n.code == LVN_GETDISPINFOW) {
            EXPECT_GE(n.item, perPage);
        }
    }

    SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 100000 - perPage);
    EXPECT_TRUE(SendMessageW(list, LVM_ENSUREVISIBLE, 50000, FALSE));
    const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, 50000);
    EXPECT_GT(top + perPage, 50000);
    EXPECT_EQ(Text(77777, 1), L"row 77777");
}

TEST_F(ListFixture, CustomDrawReachesEveryStageTheParentAsksFor)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT));
    AddColumns(2);
    Add(L"one");
    Add(L"two");
    struct Case {
        const char* name;
        LRESULT prepaint, item, subItem;
        std::vector<DWORD> stages;
    };
    const DWORD sub = CDDS_ITEMPREPAINT | CDDS_SUBITEM, subPost = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
    const std::vector<Case> cases = {
        {"nothing asked", CDRF_DODEFAULT, 0, 0, {CDDS_PREPAINT}},
        {"items", CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, 0, {CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT}},
        {"items, sub-items and every post-paint",
         CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
         CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT,
         CDRF_NOTIFYPOSTPAINT,
         {CDDS_PREPAINT, CDDS_ITEMPREPAINT, sub, subPost, sub, subPost, CDDS_ITEMPOSTPAINT, CDDS_ITEMPREPAINT, sub, subPost,
          sub, subPost, CDDS_ITEMPOSTPAINT, CDDS_POSTPAINT}},
        {"whole paint skipped", CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW, 0, 0, {CDDS_PREPAINT}},
    };
    for (const Case& c : cases) {
        g_answer = [&](HWND, NMHDR* n) -> LRESULT {
            if (n->code != NM_CUSTOMDRAW)
                return 0;
            const DWORD stage = reinterpret_cast<NMCUSTOMDRAW*>(n)->dwDrawStage;
            return stage == CDDS_PREPAINT ? c.prepaint : stage == CDDS_ITEMPREPAINT ? c.item : stage == sub ? c.subItem : 0;
        };
        g_notices.clear();
        PrintClient(list, 400, 300);
        std::vector<DWORD> stages;
        for (const Notice& n : g_notices)
            if (n.code == NM_CUSTOMDRAW)
                stages.push_back(n.stage);
        EXPECT_EQ(stages, c.stages) << c.name;
    }
}

TEST_F(ListFixture, HitTestsFindItemsPartsAndSubItemsInEachView)
{
    Watchdog watchdog;
    HIMAGELIST small = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    for (DWORD view : {LVS_REPORT, LVS_LIST, LVS_SMALLICON, LVS_ICON}) {
        SetUp();
        ASSERT_TRUE(Make(view));
        SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
        AddColumns(2);
        for (int i = 0; i < 40; ++i)
            Add(L"item");
        for (int i : {0, 7, 13}) {
            const RECT bounds = Rect(i, LVIR_BOUNDS);
            const RECT label = Rect(i, LVIR_LABEL);
            LVHITTESTINFO hit{Middle(label), 0, 0, 0, 0};
            EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), i) << view;
            EXPECT_EQ(hit.flags, LVHT_ONITEMLABEL) << view;
            if (view != LVS_ICON) {
                const RECT icon = Rect(i, LVIR_ICON);
                hit = LVHITTESTINFO{Middle(icon), 0, 0, 0, 0};
                SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                EXPECT_EQ(hit.flags, LVHT_ONITEMICON) << view;
            }
            EXPECT_LT(bounds.top, bounds.bottom);
        }
        if (view == LVS_REPORT) {
            LVHITTESTINFO hit{{180, Middle(Rect(3, LVIR_BOUNDS)).y}, 0, 0, 0, 0};
            EXPECT_EQ(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 3);
            EXPECT_EQ(hit.iSubItem, 1);
            RECT subRect{LVIR_BOUNDS, 1, 0, 0};
            SendMessageW(list, LVM_GETSUBITEMRECT, 3, reinterpret_cast<LPARAM>(&subRect));
            EXPECT_EQ(subRect.left, 120);
            hit = LVHITTESTINFO{{350, 2}, 0, 0, 0, 0}; // on the header
            EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
            EXPECT_EQ(hit.flags, LVHT_ABOVE);
        }
        LVHITTESTINFO nowhere{{399, 299}, 0, 0, 0, 0};
        EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&nowhere)), -1) << view;
        TearDown();
    }
    ImageList_Destroy(small);
}

namespace {
int CALLBACK_ByParamDescending(LPARAM a, LPARAM b, LPARAM sortParam) { return static_cast<int>(sortParam * (b - a)); }
} // namespace

TEST_F(ListFixture, SortingByCallbackKeepsSelectionAndFocusWithTheirItems)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT));
    AddColumns(1);
    Add(L"b", 2);
    Add(L"a", 1);
    Add(L"c", 3);
    SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_TRUE(SendMessageW(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(&CALLBACK_ByParamDescending)));
    EXPECT_EQ(Text(0), L"c");
    EXPECT_EQ(Text(1), L"b");
    EXPECT_EQ(Text(2), L"a");
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    EXPECT_EQ(State(2, LVIS_SELECTED), LVIS_SELECTED);
    // By index: sort param -1 reverses the index order.
    EXPECT_TRUE(SendMessageW(list, LVM_SORTITEMSEX, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&CALLBACK_ByParamDescending)));
    EXPECT_EQ(Text(0), L"c");
    EXPECT_FALSE(SendMessageW(list, LVM_SORTITEMS, 0, 0));
}

TEST_F(ListFixture, LabelEditsAreAskedForAndTheirEndTold)
{
    Watchdog watchdog;
    struct Case {
        const char* name;
        bool refuseBegin;
        WPARAM key;
        LRESULT acceptEnd;
        const wchar_t* finalText;
        bool textGiven; // the end notice carries text
    };
    const std::vector<Case> cases = {
        {"refused", true, 0, 0, L"old", false},
        {"enter, taken", false, 0x0D, TRUE, L"new name", true},
        {"enter, not taken", false, 0x0D, FALSE, L"old", true},
        {"escape", false, 0x1B, TRUE, L"old", false},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(Make(LVS_REPORT | LVS_EDITLABELS));
        AddColumns(1);
        Add(L"old");
        bool gaveText = false;
        g_answer = [&](HWND, NMHDR* n) -> LRESULT {
            if (n->code == LVN_BEGINLABELEDITW)
                return c.refuseBegin;
            if (n->code == LVN_ENDLABELEDITW) {
                gaveText = reinterpret_cast<NMLVDISPINFOW*>(n)->item.pszText != nullptr;
                return c.acceptEnd;
            }
            return 0;
        };
        HWND editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 0, 0));
        EXPECT_EQ(editor != nullptr, !c.refuseBegin) << c.name;
        if (editor) {
            EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)), editor);
            EXPECT_EQ(WindowTextOf(editor), L"old");
            SetWindowTextW(editor, L"new name");
            SendMessageW(editor, WM_KEYDOWN, c.key, 0);
            EXPECT_FALSE(IsWindow(editor)) << c.name;
            EXPECT_EQ(CountOf(LVN_ENDLABELEDITW), 1u) << c.name;
        }
        EXPECT_EQ(gaveText, c.textGiven) << c.name;
        EXPECT_EQ(Text(0), c.finalText) << c.name;
        TearDown();
    }
}

TEST_F(ListFixture, ClicksSelectCheckDragAndSortByColumn)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT));
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP);
    AddColumns(2);
    for (const wchar_t* t : {L"a", L"b", L"c", L"d"})
        Add(t);
    EXPECT_EQ(State(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1)); // unchecked

    g_notices.clear();
    Click(WM_LBUTTONDOWN, Middle(Rect(1, LVIR_LABEL)));
    EXPECT_EQ(State(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(CountOf(NM_CLICK), 1u);
    Click(WM_LBUTTONDOWN, Middle(Rect(3, LVIR_LABEL)), MK_SHIFT);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    Click(WM_LBUTTONDOWN, Middle(Rect(2, LVIR_LABEL)), MK_CONTROL);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);

    RECT state{};
    const RECT icon = Rect(0, LVIR_ICON);
    state = Rect(0, LVIR_BOUNDS);
    Click(WM_LBUTTONDOWN, POINT{state.left + 4, Middle(icon).y});
    EXPECT_EQ(State(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2)); // checked

    g_notices.clear();
    const POINT from = Middle(Rect(1, LVIR_LABEL));
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 20, from.y + 20));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(from.x + 20, from.y + 20));
    ASSERT_EQ(CountOf(LVN_BEGINDRAG), 1u);
    EXPECT_EQ(CountOf(NM_CLICK), 0u);
    EXPECT_NE(GetCapture(), list);

    // The right button: a click is told as it comes up; a move drags.
    g_notices.clear();
    SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
    EXPECT_EQ(CountOf(NM_RCLICK), 0u);
    SendMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(from.x, from.y));
    EXPECT_EQ(CountOf(NM_RCLICK), 1u);
    SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(list, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(from.x + 20, from.y));
    SendMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(from.x + 20, from.y));
    EXPECT_EQ(CountOf(LVN_BEGINRDRAG), 1u);
    EXPECT_EQ(CountOf(NM_RCLICK), 1u);

    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header);
    g_notices.clear();
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(180, 5));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(180, 5));
    ASSERT_EQ(CountOf(LVN_COLUMNCLICK), 1u);
    EXPECT_EQ(CountOf(HDN_ITEMCLICKW), 1u); // the header's own notice goes on to the parent too
    for (const Notice& n : g_notices) {
        if (n.code == LVN_COLUMNCLICK) {
            EXPECT_EQ(n.subItem, 1);
        }
    }
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(230, 5));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(230, 5));
    int order[2] = {};
    SendMessageW(list, LVM_GETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order));
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
}

TEST_F(ListFixture, KeysMoveTheFocusAndSelection)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT | LVS_OWNERDATA, 400, 200));
    AddColumns(1);
    SendMessageW(list, LVM_SETITEMCOUNT, 1000, 0);
    const int perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    struct Step {
        WPARAM key;
        int focus;
    };
    SetState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    for (const Step& step : {Step{0x28, 1}, Step{0x28, 2}, Step{0x26, 1}, Step{0x22, 1 + perPage - 1}, Step{0x23, 999},
                             Step{0x24, 0}}) {
        g_notices.clear();
        SendMessageW(list, WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), step.focus) << step.key;
        EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
        ASSERT_FALSE(g_notices.empty());
        EXPECT_EQ(g_notices[0].code, LVN_KEYDOWN);
        const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
        EXPECT_LE(top, step.focus);
        EXPECT_GT(top + perPage, step.focus);
    }
}

// A parent that destroys the list while it answers leaves a list that
// touches none of its freed state afterwards (the sanitizer build shows a
// slip).
TEST_F(ListFixture, AParentDestroyingTheListInANoticeEndsTheWorkThere)
{
    Watchdog watchdog;
    struct Case {
        UINT code;
        std::function<void(ListFixture&)> act;
    };
    auto click = [](ListFixture& f) { f.Click(WM_LBUTTONDOWN, Middle(f.Rect(1, LVIR_LABEL))); };
    auto paint = [](ListFixture& f) { PrintClient(f.list, 400, 300); };
    auto drag = [](ListFixture& f) {
        const POINT from = Middle(f.Rect(1, LVIR_LABEL));
        SendMessageW(f.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        if (IsWindow(f.list))
            SendMessageW(f.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 30, from.y));
    };
    auto edit = [](ListFixture& f) {
        HWND editor = reinterpret_cast<HWND>(SendMessageW(f.list, LVM_EDITLABELW, 1, 0));
        if (editor)
            SendMessageW(editor, WM_KEYDOWN, 0x0D, 0);
    };
    auto column = [](ListFixture& f) {
        HWND header = reinterpret_cast<HWND>(SendMessageW(f.list, LVM_GETHEADER, 0, 0));
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
        if (IsWindow(header))
            SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
    };
    const std::vector<Case> cases = {
        {LVN_ITEMCHANGING, click}, {LVN_ITEMCHANGED, click}, {NM_CLICK, click},        {NM_CUSTOMDRAW, paint},
        {LVN_GETDISPINFOW, paint}, {LVN_ODCACHEHINT, paint}, {LVN_BEGINDRAG, drag},    {LVN_BEGINLABELEDITW, edit},
        {LVN_ENDLABELEDITW, edit}, {LVN_COLUMNCLICK, column}, {HDN_ITEMCLICKW, column},
        {LVN_DELETEITEM, [](ListFixture& f) { SendMessageW(f.list, LVM_DELETEITEM, 0, 0); }},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool virtualList = c.code == LVN_ODCACHEHINT;
        ASSERT_TRUE(Make(LVS_REPORT | LVS_EDITLABELS | (virtualList ? LVS_OWNERDATA : 0)));
        AddColumns(2);
        if (virtualList) {
            SendMessageW(list, LVM_SETITEMCOUNT, 100, 0);
        } else {
            Add(L"a");
            Add(L"b");
            LVITEMW sub{};
            sub.pszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(list, LVM_SETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&sub));
        }
        HWND doomed = list;
        g_answer = [&](HWND, NMHDR* n) -> LRESULT {
            if (n->code == c.code && IsWindow(doomed)) {
                DestroyWindow(doomed);
                return n->code == NM_CUSTOMDRAW ? CDRF_NOTIFYITEMDRAW : 0;
            }
            return n->code == NM_CUSTOMDRAW ? CDRF_NOTIFYITEMDRAW : 0;
        };
        c.act(*this);
        EXPECT_FALSE(IsWindow(doomed)) << c.code;
        EXPECT_NE(GetCapture(), doomed);
        if (!virtualList) {
            EXPECT_EQ(CountOf(LVN_DELETEITEM), 2u) << c.code; // each item told once as the list goes
        }
        TearDown();
    }
}

TEST_F(ListFixture, SwitchingTheViewKeepsTheItemsAndShowsTheHeaderOnlyInTheReport)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(LVS_REPORT));
    AddColumns(2);
    for (int i = 0; i < 30; ++i)
        Add(L"item");
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    EXPECT_TRUE(IsWindowVisible(header));
    SendMessageW(list, LVM_ENSUREVISIBLE, 29, FALSE);
    EXPECT_GT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
    SetWindowLongW(list, GWL_STYLE, (GetWindowLongW(list, GWL_STYLE) & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_ICON);
    EXPECT_FALSE(IsWindowVisible(header));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 30);
    POINT origin{-1, -1};
    EXPECT_TRUE(SendMessageW(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin)));
    EXPECT_EQ(origin.y, 0); // a new view starts at the top
    const RECT first = Rect(0, LVIR_BOUNDS), second = Rect(1, LVIR_BOUNDS);
    EXPECT_EQ(first.top, second.top); // icons sit side by side
    EXPECT_LT(first.left, second.left);
    SetWindowLongW(list, GWL_STYLE, (GetWindowLongW(list, GWL_STYLE) & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT);
    EXPECT_TRUE(IsWindowVisible(header));
    EXPECT_EQ(Rect(1, LVIR_BOUNDS).top, Rect(0, LVIR_BOUNDS).bottom); // rows one below the other
}
