#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/Header.h"
#include "ListTreeTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Notice {
    UINT code;
    int item;
    UINT mask;
    int value; // width or order carried by the item record
};

std::vector<Notice> g_notices;
UINT g_refuse = 0;        // the code the parent answers TRUE to
UINT g_destroyOn = 0;     // the code on which the parent destroys the header
int g_drawItemCalls = 0;
UINT g_drawItemType = 0;

LRESULT HeaderParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* n = reinterpret_cast<const NMHEADERW*>(lParam);
        Notice seen{n->hdr.code, n->iItem, n->pitem ? n->pitem->mask : 0u, 0};
        if (n->pitem)
            seen.value = (n->pitem->mask & HDI_ORDER) ? n->pitem->iOrder : n->pitem->cxy;
        g_notices.push_back(seen);
        if (g_destroyOn && n->hdr.code == g_destroyOn)
            DestroyWindow(n->hdr.hwndFrom);
        return n->hdr.code == g_refuse ? TRUE : FALSE;
    }
    if (message == WM_DRAWITEM) {
        ++g_drawItemCalls;
        g_drawItemType = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType;
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct HeaderFixture : ::testing::Test {
    HWND parent = nullptr;
    HWND header = nullptr;

    // Table-driven tests call SetUp again for each case: the former case's
    // windows go first.
    void SetUp() override
    {
        if (parent)
            TearDown();
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"HeaderParent", HeaderParentProc);
        parent = CreateWindowExW(0, L"HeaderParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_DRAGDROP, 0, 0, 400, 24,
                                 parent, reinterpret_cast<HMENU>(100), nullptr, nullptr);
        for (const wchar_t* title : {L"Name", L"Size", L"Date"}) {
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            item.pszText = const_cast<wchar_t*>(title);
            item.cxy = 100;
            item.fmt = HDF_STRING;
            SendMessageW(header, HDM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
        }
        g_notices.clear();
        g_refuse = g_destroyOn = 0;
    }
    void TearDown() override
    {
        g_refuse = g_destroyOn = 0;
        if (IsWindow(parent))
            DestroyWindow(parent);
        parent = nullptr;
    }
    void Mouse(UINT message, int x) { SendMessageW(header, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 10)); }
    int Width(int index)
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Notice& n : g_notices)
            codes.push_back(n.code);
        return codes;
    }
};

} // namespace

TEST_F(HeaderFixture, ItemsAreKeptInsertedReadAndPlacedByDisplayOrder)
{
    Watchdog watchdog;
    ASSERT_TRUE(header);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    wchar_t text[8] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_ORDER;
    item.pszText = text;
    item.cchTextMax = 3; // cut to the buffer
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, L"Si");
    EXPECT_EQ(item.iOrder, 1);

    int order[3] = {2, 0, 1};
    ASSERT_TRUE(SendMessageW(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    EXPECT_EQ(SendMessageW(header, HDM_ORDERTOINDEX, 0, 0), 2);
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 100); // item 0 now sits second
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(SendMessageW(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
    EXPECT_FALSE(SendMessageW(header, HDM_GETORDERARRAY, 2, reinterpret_cast<LPARAM>(order))); // wrong count

    struct HitCase {
        int x;
        UINT flags;
        int item;
    };
    for (const HitCase& c : {HitCase{50, HHT_ONHEADER, 2}, HitCase{150, HHT_ONHEADER, 0}, HitCase{101, HHT_ONDIVIDER, 2},
                             HitCase{350, HHT_TORIGHT, -1}}) {
        HDHITTESTINFO hit{{c.x, 5}, 0, 0};
        SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        EXPECT_EQ(hit.flags, c.flags) << c.x;
        EXPECT_EQ(hit.iItem, c.item) << c.x;
    }

    RECT area{0, 0, 300, 200};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    ASSERT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_GT(pos.cy, 10);
    EXPECT_EQ(area.top, pos.cy);

    EXPECT_TRUE(SendMessageW(header, HDM_DELETEITEM, 0, 0));
    EXPECT_FALSE(SendMessageW(header, HDM_DELETEITEM, 5, 0));
    EXPECT_EQ(SendMessageW(header, HDM_ORDERTOINDEX, 0, 0), 1); // former item 2
}

TEST_F(HeaderFixture, MouseGesturesSendTheirNoticesAndRespectRefusals)
{
    Watchdog watchdog;
    struct Case {
        const char* name;
        UINT refuse;
        std::vector<std::pair<UINT, int>> moves; // message, x
        std::vector<UINT> codes;
        int widthOfFirst;
        int firstInOrder;
    };
    const std::vector<Case> cases = {
        {"click", 0, {{WM_LBUTTONDOWN, 50}, {WM_LBUTTONUP, 52}}, {HDN_ITEMCLICKW}, 100, 0},
        {"click released elsewhere", 0, {{WM_LBUTTONDOWN, 50}, {WM_LBUTTONUP, 250}}, {}, 100, 0},
        {"divider drag",
         0,
         {{WM_LBUTTONDOWN, 100}, {WM_MOUSEMOVE, 130}, {WM_LBUTTONUP, 140}},
         {HDN_BEGINTRACKW, HDN_TRACKW, HDN_ENDTRACKW, HDN_ITEMCHANGINGW, HDN_ITEMCHANGEDW},
         140,
         0},
        {"divider drag refused", HDN_BEGINTRACKW, {{WM_LBUTTONDOWN, 100}, {WM_MOUSEMOVE, 130}, {WM_LBUTTONUP, 140}},
         {HDN_BEGINTRACKW}, 100, 0},
        {"width change refused",
         HDN_ITEMCHANGINGW,
         {{WM_LBUTTONDOWN, 100}, {WM_LBUTTONUP, 60}},
         {HDN_BEGINTRACKW, HDN_ENDTRACKW, HDN_ITEMCHANGINGW},
         100,
         0},
        {"drag to reorder",
         0,
         {{WM_LBUTTONDOWN, 50}, {WM_MOUSEMOVE, 200}, {WM_MOUSEMOVE, 260}, {WM_LBUTTONUP, 260}},
         {HDN_BEGINDRAG, HDN_ENDDRAG},
         100,
         1},
        {"reorder refused", HDN_ENDDRAG, {{WM_LBUTTONDOWN, 50}, {WM_MOUSEMOVE, 260}, {WM_LBUTTONUP, 260}},
         {HDN_BEGINDRAG, HDN_ENDDRAG}, 100, 0},
        {"drag refused is a click", HDN_BEGINDRAG, {{WM_LBUTTONDOWN, 50}, {WM_MOUSEMOVE, 60}, {WM_LBUTTONUP, 60}},
         {HDN_BEGINDRAG, HDN_ITEMCLICKW}, 100, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_refuse = c.refuse;
        for (const auto& [message, x] : c.moves)
            Mouse(message, x);
        EXPECT_EQ(Codes(), c.codes) << c.name;
        EXPECT_EQ(Width(0), c.widthOfFirst) << c.name;
        EXPECT_EQ(SendMessageW(header, HDM_ORDERTOINDEX, 0, 0), c.firstInOrder) << c.name;
        EXPECT_NE(GetCapture(), header) << c.name;
        TearDown();
    }
}

TEST_F(HeaderFixture, EndOfDragCarriesTheLandingPlaceAndDividerDoubleClickIsTold)
{
    Watchdog watchdog;
    Mouse(WM_LBUTTONDOWN, 50);
    Mouse(WM_MOUSEMOVE, 260);
    Mouse(WM_LBUTTONUP, 260);
    ASSERT_EQ(g_notices.size(), 2u);
    EXPECT_EQ(g_notices[1].mask, HDI_ORDER);
    EXPECT_EQ(g_notices[1].value, 2);
    g_notices.clear();
    SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 5)); // the divider after Size
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].code, HDN_DIVIDERDBLCLICKW);
}

TEST_F(HeaderFixture, SettingAnItemAsksTheParentFirst)
{
    Watchdog watchdog;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 70;
    g_refuse = HDN_ITEMCHANGINGW;
    EXPECT_FALSE(SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Width(1), 100);
    g_refuse = 0;
    EXPECT_TRUE(SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(Width(1), 70);
    ASSERT_EQ(g_notices.size(), 3u);
    EXPECT_EQ(g_notices[2].code, HDN_ITEMCHANGEDW);
    EXPECT_EQ(g_notices[2].value, 70);
}

TEST_F(HeaderFixture, OwnerDrawnItemsArePaintedByTheParent)
{
    Watchdog watchdog;
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_OWNERDRAW;
    SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    item.fmt = HDF_STRING | HDF_SORTUP;
    SendMessageW(header, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    g_drawItemCalls = 0;
    PrintClient(header, 400, 24);
    EXPECT_EQ(g_drawItemCalls, 1);
    EXPECT_EQ(g_drawItemType, ODT_HEADER);
}

// A parent that destroys the header while it answers leaves a header that
// touches none of its freed state afterwards (the sanitizer build shows a
// slip).
TEST_F(HeaderFixture, AParentDestroyingTheHeaderInANoticeEndsTheGesture)
{
    Watchdog watchdog;
    struct Case {
        UINT destroyOn;
        std::vector<std::pair<UINT, int>> moves;
    };
    for (const Case& c : {Case{HDN_ITEMCLICKW, {{WM_LBUTTONDOWN, 50}, {WM_LBUTTONUP, 50}}},
                          Case{HDN_BEGINTRACKW, {{WM_LBUTTONDOWN, 100}, {WM_MOUSEMOVE, 120}, {WM_LBUTTONUP, 120}}},
                          Case{HDN_TRACKW, {{WM_LBUTTONDOWN, 100}, {WM_MOUSEMOVE, 120}, {WM_LBUTTONUP, 120}}},
                          Case{HDN_ITEMCHANGINGW, {{WM_LBUTTONDOWN, 100}, {WM_LBUTTONUP, 120}}},
                          Case{HDN_BEGINDRAG, {{WM_LBUTTONDOWN, 50}, {WM_MOUSEMOVE, 260}, {WM_LBUTTONUP, 260}}},
                          Case{HDN_ENDDRAG, {{WM_LBUTTONDOWN, 50}, {WM_MOUSEMOVE, 260}, {WM_LBUTTONUP, 260}}}}) {
        SetUp();
        g_destroyOn = c.destroyOn;
        for (const auto& [message, x] : c.moves)
            if (IsWindow(header))
                Mouse(message, x);
        EXPECT_FALSE(IsWindow(header)) << c.destroyOn;
        EXPECT_EQ(GetCapture(), nullptr);
        TearDown();
    }
}
