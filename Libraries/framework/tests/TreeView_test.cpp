#include "TestSupport.h"

#include "ListTreeTestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/TreeView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Notice {
    UINT code;
    UINT action;
    HTREEITEM oldItem;
    HTREEITEM newItem;
};

std::vector<Notice> g_notices;
std::function<LRESULT(HWND, NMHDR*)> g_answer;

LRESULT TreeParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    auto* n = reinterpret_cast<NMHDR*>(lParam);
    Notice seen{n->code, 0, nullptr, nullptr};
    switch (n->code) {
    case TVN_SELCHANGINGW:
    case TVN_SELCHANGEDW:
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDEDW:
    case TVN_BEGINDRAGW:
    case TVN_BEGINRDRAGW:
    case TVN_DELETEITEMW: {
        const auto* tv = reinterpret_cast<const NMTREEVIEWW*>(n);
        seen = Notice{n->code, tv->action, tv->itemOld.hItem, tv->itemNew.hItem};
        break;
    }
    case TVN_GETDISPINFOW:
    case TVN_BEGINLABELEDITW:
    case TVN_ENDLABELEDITW:
        seen.newItem = reinterpret_cast<const NMTVDISPINFOW*>(n)->item.hItem;
        break;
    default:
        break;
    }
    g_notices.push_back(seen);
    return g_answer ? g_answer(hwnd, n) : 0;
}

size_t CountOf(UINT code)
{
    size_t n = 0;
    for (const Notice& seen : g_notices)
        n += seen.code == code;
    return n;
}

std::vector<UINT> Codes()
{
    std::vector<UINT> codes;
    for (const Notice& n : g_notices)
        if (n.code != NM_CUSTOMDRAW && n.code != TVN_GETDISPINFOW)
            codes.push_back(n.code);
    return codes;
}

struct TreeFixture : ::testing::Test {
    HWND parent = nullptr;
    HWND tree = nullptr;
    HTREEITEM photos = nullptr, y2025 = nullptr, y2026 = nullptr, music = nullptr;

    // Table-driven tests call SetUp again for each case: the former case's
    // windows go first.
    void SetUp() override
    {
        if (parent)
            TearDown();
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"TreeParent", TreeParentProc);
        g_answer = nullptr;
        parent = CreateWindowExW(0, L"TreeParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    void TearDown() override
    {
        g_answer = nullptr;
        if (IsWindow(parent))
            DestroyWindow(parent);
        parent = nullptr;
        g_notices.clear();
    }
    HWND Make(DWORD style)
    {
        tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 300, 300, parent,
                               reinterpret_cast<HMENU>(3274), nullptr, nullptr);
        photos = Insert(TVI_ROOT, L"Photos", 1);
        y2025 = Insert(photos, L"2025", 2);
        y2026 = Insert(photos, L"2026", 3);
        music = Insert(TVI_ROOT, L"Music", 4);
        g_notices.clear();
        return tree;
    }
    HTREEITEM Insert(HTREEITEM under, const wchar_t* text, LPARAM param, HTREEITEM after = TVI_LAST)
    {
        TVINSERTSTRUCTW in{};
        in.hParent = under;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT | TVIF_PARAM;
        in.item.pszText = const_cast<wchar_t*>(text);
        in.item.lParam = param;
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    }
    HTREEITEM Next(WPARAM how, HTREEITEM from = nullptr)
    {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
    }
    std::wstring Text(HTREEITEM item)
    {
        wchar_t buffer[64] = {};
        TVITEMEXW get{};
        get.mask = TVIF_TEXT;
        get.hItem = item;
        get.pszText = buffer;
        get.cchTextMax = 64;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get));
        return buffer;
    }
    RECT Label(HTREEITEM item)
    {
        RECT r{};
        std::memcpy(&r, &item, sizeof item);
        SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return r;
    }
    UINT State(HTREEITEM item, UINT mask)
    {
        return static_cast<UINT>(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }
    void Press(POINT at, UINT down = WM_LBUTTONDOWN)
    {
        SendMessageW(tree, down, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        if (IsWindow(tree) && down == WM_LBUTTONDOWN)
            SendMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
};

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

TEST_F(TreeFixture, ItemsAreInsertedWalkedSortedAndDeletedWithNotices)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(Next(TVGN_ROOT), photos);
    EXPECT_EQ(Next(TVGN_NEXT, photos), music);
    EXPECT_EQ(Next(TVGN_CHILD, photos), y2025);
    EXPECT_EQ(Next(TVGN_PARENT, y2026), photos);
    EXPECT_EQ(Next(TVGN_PREVIOUS, y2026), y2025);
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, photos), music); // collapsed
    HTREEITEM early = Insert(photos, L"2019", 9, TVI_FIRST);
    HTREEITEM sorted = Insert(photos, L"2025b", 10, TVI_SORT);
    EXPECT_EQ(Next(TVGN_CHILD, photos), early);
    EXPECT_EQ(Next(TVGN_NEXT, y2025), sorted);
    EXPECT_EQ(Next(TVGN_NEXT, sorted), y2026);
    Insert(music, L"b", 0);
    Insert(music, L"A", 0);
    EXPECT_TRUE(SendMessageW(tree, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(music)));
    EXPECT_EQ(Text(Next(TVGN_CHILD, music)), L"A"); // case is ignored

    g_notices.clear();
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(photos)));
    EXPECT_EQ(CountOf(TVN_DELETEITEMW), 5u); // the item and its four children
    EXPECT_EQ(g_notices.back().oldItem, photos); // children first
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 3);
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(y2025))); // a stale handle
    EXPECT_EQ(Text(y2025), L"");
}

TEST_F(TreeFixture, SelectionChangesAreAskedForAndMayBeRefused)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_HASBUTTONS | TVS_LINESATROOT));
    struct Case {
        const char* name;
        bool refuse;
        HTREEITEM TreeFixture::*target;
        HTREEITEM TreeFixture::*expected;
        std::vector<UINT> codes;
    };
    const std::vector<Case> cases = {
        {"to music", false, &TreeFixture::music, &TreeFixture::music, {TVN_SELCHANGINGW, TVN_SELCHANGEDW}},
        {"refused", true, &TreeFixture::photos, &TreeFixture::music, {TVN_SELCHANGINGW}},
        {"into a collapsed item", false, &TreeFixture::y2026, &TreeFixture::y2026,
         {TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}},
    };
    for (const Case& c : cases) {
        g_notices.clear();
        g_answer = [&](HWND, NMHDR* n) -> LRESULT { return n->code == TVN_SELCHANGINGW && c.refuse; };
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(this->*c.target));
        EXPECT_EQ(Next(TVGN_CARET), this->*c.expected) << c.name;
        EXPECT_EQ(Codes(), c.codes) << c.name;
    }
    // A click selects by mouse and tells the old and new items.
    g_answer = nullptr;
    g_notices.clear();
    Press(Middle(Label(music)));
    ASSERT_EQ(CountOf(TVN_SELCHANGEDW), 1u);
    for (const Notice& n : g_notices) {
        if (n.code == TVN_SELCHANGEDW) {
            EXPECT_EQ(n.action, TVC_BYMOUSE);
            EXPECT_EQ(n.oldItem, y2026);
            EXPECT_EQ(n.newItem, music);
        }
    }
    EXPECT_EQ(State(music, TVIS_SELECTED), TVIS_SELECTED);
    EXPECT_EQ(State(y2026, TVIS_SELECTED), 0u);
}

TEST_F(TreeFixture, ExpansionIsToldToTheParentWhoMayRefuseIt)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_HASBUTTONS | TVS_LINESATROOT));
    // The program's first expansion is told; later ones are not. The user's always are.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(photos));
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_EQ(State(photos, TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, photos), y2025);
    g_notices.clear();
    SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(photos));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(photos));
    EXPECT_TRUE(Codes().empty());

    TVHITTESTINFO hit{Middle(Label(photos)), 0, nullptr};
    hit.pt.x = Label(photos).left - 12; // the button left of the label
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), photos);
    EXPECT_EQ(hit.flags, TVHT_ONITEMBUTTON);
    g_answer = [](HWND, NMHDR* n) -> LRESULT { return n->code == TVN_ITEMEXPANDINGW; };
    Press(hit.pt);
    EXPECT_EQ(State(photos, TVIS_EXPANDED), TVIS_EXPANDED); // refused
    g_answer = nullptr;
    g_notices.clear();
    Press(hit.pt);
    EXPECT_EQ(State(photos, TVIS_EXPANDED), 0u);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));

    // A callback item shows a button when the parent says it has children.
    TVINSERTSTRUCTW in{};
    in.hParent = TVI_ROOT;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT | TVIF_CHILDREN;
    in.item.pszText = LPSTR_TEXTCALLBACKW;
    in.item.cChildren = I_CHILDRENCALLBACK;
    HTREEITEM lazy = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    g_answer = [](HWND, NMHDR* n) -> LRESULT {
        if (n->code == TVN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTVDISPINFOW*>(n);
            if (info->item.mask & TVIF_TEXT)
                wcscpy(info->item.pszText, L"Lazy folder");
            if (info->item.mask & TVIF_CHILDREN)
                info->item.cChildren = 1;
        }
        return 0;
    };
    EXPECT_EQ(Text(lazy), L"Lazy folder");
    TVITEMEXW children{};
    children.mask = TVIF_CHILDREN;
    children.hItem = lazy;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&children));
    EXPECT_EQ(children.cChildren, 1);
}

TEST_F(TreeFixture, CheckBoxesToggleByClickAndSpace)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_LINESATROOT));
    EXPECT_TRUE(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0));
    EXPECT_EQ(State(music, TVIS_STATEIMAGEMASK), 1u << 12);
    TVHITTESTINFO hit{{Label(music).left - 8, Middle(Label(music)).y}, 0, nullptr};
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    ASSERT_EQ(hit.flags, TVHT_ONITEMSTATEICON);
    Press(hit.pt);
    EXPECT_EQ(State(music, TVIS_STATEIMAGEMASK), 2u << 12);
    EXPECT_EQ(Next(TVGN_CARET), nullptr); // a check does not select
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(music));
    SendMessageW(tree, WM_KEYDOWN, 0x20, 0);
    EXPECT_EQ(State(music, TVIS_STATEIMAGEMASK), 1u << 12);
    TVITEMEXW set{};
    set.mask = TVIF_STATE;
    set.hItem = photos;
    set.state = 2u << 12;
    set.stateMask = TVIS_STATEIMAGEMASK;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set));
    EXPECT_EQ(State(photos, TVIS_STATEIMAGEMASK), 2u << 12);
}

TEST_F(TreeFixture, KeysMoveExpandAndCollapse)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_HASBUTTONS | TVS_LINESATROOT));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(photos));
    struct Step {
        WPARAM key;
        HTREEITEM TreeFixture::*caret;
        bool photosExpanded;
    };
    for (const Step& step : {Step{0x27, &TreeFixture::photos, true}, Step{0x27, &TreeFixture::y2025, true},
                             Step{0x28, &TreeFixture::y2026, true}, Step{0x28, &TreeFixture::music, true},
                             Step{0x24, &TreeFixture::photos, true}, Step{0x25, &TreeFixture::photos, false},
                             Step{0x23, &TreeFixture::music, false}}) {
        g_notices.clear();
        SendMessageW(tree, WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(Next(TVGN_CARET), this->*step.caret) << step.key;
        EXPECT_EQ(State(photos, TVIS_EXPANDED) != 0, step.photosExpanded) << step.key;
        ASSERT_FALSE(g_notices.empty());
        EXPECT_EQ(g_notices.front().code, TVN_KEYDOWN);
    }
}

TEST_F(TreeFixture, LabelEditsDragsAndDropHighlight)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_EDITLABELS | TVS_HASBUTTONS | TVS_LINESATROOT));
    g_answer = [](HWND, NMHDR* n) -> LRESULT { return n->code == TVN_ENDLABELEDITW; };
    HWND editor = reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(music)));
    ASSERT_TRUE(editor);
    EXPECT_EQ(WindowTextOf(editor), L"Music");
    SetWindowTextW(editor, L"Sounds");
    SendMessageW(editor, WM_KEYDOWN, 0x0D, 0);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(Text(music), L"Sounds");
    g_answer = [](HWND, NMHDR* n) -> LRESULT { return n->code == TVN_BEGINLABELEDITW; };
    EXPECT_FALSE(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(music)));
    g_answer = nullptr;

    g_notices.clear();
    const POINT from = Middle(Label(music));
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 20, from.y + 10));
    ASSERT_EQ(CountOf(TVN_BEGINDRAGW), 1u);
    EXPECT_EQ(g_notices.back().newItem, music);
    EXPECT_NE(GetCapture(), tree);
    SendMessageW(tree, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(tree, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(from.x + 20, from.y + 10));
    SendMessageW(tree, WM_RBUTTONUP, 0, MAKELPARAM(from.x + 20, from.y + 10));
    ASSERT_EQ(CountOf(TVN_BEGINRDRAGW), 1u);
    EXPECT_EQ(g_notices.back().newItem, music);
    EXPECT_EQ(CountOf(NM_RCLICK), 0u);

    EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(photos)));
    EXPECT_EQ(Next(TVGN_DROPHILITE), photos);
    EXPECT_EQ(State(photos, TVIS_DROPHILITED), TVIS_DROPHILITED);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    EXPECT_EQ(State(photos, TVIS_DROPHILITED), 0u);
    EXPECT_EQ(Next(TVGN_DROPHILITE), nullptr);
}

TEST_F(TreeFixture, CustomDrawIsAskedPerItemWithItsLevel)
{
    Watchdog watchdog;
    ASSERT_TRUE(Make(TVS_HASBUTTONS | TVS_LINESATROOT));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(photos));
    std::vector<std::pair<DWORD, int>> stages;
    g_answer = [&](HWND, NMHDR* n) -> LRESULT {
        if (n->code != NM_CUSTOMDRAW)
            return 0;
        const auto* cd = reinterpret_cast<const NMTVCUSTOMDRAW*>(n);
        stages.emplace_back(cd->nmcd.dwDrawStage, cd->iLevel);
        return cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_NOTIFYPOSTPAINT;
    };
    PrintClient(tree, 300, 300);
    const std::vector<std::pair<DWORD, int>> expected = {
        {CDDS_PREPAINT, 0},     {CDDS_ITEMPREPAINT, 0}, {CDDS_ITEMPOSTPAINT, 0}, {CDDS_ITEMPREPAINT, 1},
        {CDDS_ITEMPOSTPAINT, 1}, {CDDS_ITEMPREPAINT, 1}, {CDDS_ITEMPOSTPAINT, 1}, {CDDS_ITEMPREPAINT, 0},
        {CDDS_ITEMPOSTPAINT, 0}, {CDDS_POSTPAINT, 0}};
    EXPECT_EQ(stages, expected);
}

// A parent that destroys the tree while it answers leaves a tree that
// touches none of its freed state afterwards (the sanitizer build shows a
// slip). Destroying the tree also tells the parent of every item's deletion.
TEST_F(TreeFixture, AParentDestroyingTheTreeInANoticeEndsTheWorkThere)
{
    Watchdog watchdog;
    struct Case {
        UINT code;
        std::function<void(TreeFixture&)> act;
    };
    auto clickMusic = [](TreeFixture& f) { f.Press(Middle(f.Label(f.music))); };
    auto expand = [](TreeFixture& f) { SendMessageW(f.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(f.photos)); };
    auto drag = [](TreeFixture& f) {
        const POINT from = Middle(f.Label(f.music));
        SendMessageW(f.tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        if (IsWindow(f.tree))
            SendMessageW(f.tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 30, from.y));
    };
    auto edit = [](TreeFixture& f) {
        HWND editor = reinterpret_cast<HWND>(SendMessageW(f.tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(f.music)));
        if (editor)
            SendMessageW(editor, WM_KEYDOWN, 0x0D, 0);
    };
    auto remove = [](TreeFixture& f) { SendMessageW(f.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(f.photos)); };
    auto paint = [](TreeFixture& f) { PrintClient(f.tree, 300, 300); };
    const std::vector<Case> cases = {
        {TVN_SELCHANGINGW, clickMusic}, {TVN_SELCHANGEDW, clickMusic}, {NM_CLICK, clickMusic},
        {TVN_ITEMEXPANDINGW, expand},   {TVN_ITEMEXPANDEDW, expand},   {TVN_BEGINDRAGW, drag},
        {TVN_BEGINLABELEDITW, edit},    {TVN_ENDLABELEDITW, edit},     {TVN_DELETEITEMW, remove},
        {NM_CUSTOMDRAW, paint},         {TVN_GETDISPINFOW, paint},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(Make(TVS_EDITLABELS | TVS_HASBUTTONS | TVS_LINESATROOT));
        TVITEMEXW callback{};
        callback.mask = TVIF_TEXT;
        callback.hItem = music;
        callback.pszText = LPSTR_TEXTCALLBACKW;
        if (c.code == TVN_GETDISPINFOW)
            SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&callback));
        HWND doomed = tree;
        g_answer = [&](HWND, NMHDR* n) -> LRESULT {
            if (n->code == c.code && IsWindow(doomed))
                DestroyWindow(doomed);
            return n->code == NM_CUSTOMDRAW ? CDRF_NOTIFYITEMDRAW : 0;
        };
        c.act(*this);
        EXPECT_FALSE(IsWindow(doomed)) << c.code;
        EXPECT_EQ(CountOf(TVN_DELETEITEMW), 4u) << c.code; // every item told once
        TearDown();
    }
}
