#include "TestSupport.h"

#include "framework/afx/CListCtrl.h"
#include "framework/afx/CTreeCtrl.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

constexpr UINT ID_LIST = 30;
constexpr UINT ID_TREE = 31;

// A virtual list that answers its own display requests, reflected from the
// parent, as the program's lists do.
class CVirtualList : public CListCtrl {
    DECLARE_MESSAGE_MAP()
public:
    int asked = 0;
    void OnGetDispInfo(NMHDR* n, LRESULT* result)
    {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(n);
        ++asked;
        if (info->item.mask & LVIF_TEXT)
            swprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), L"row %d/%d", info->item.iItem,
                     info->item.iSubItem);
        *result = 0;
    }
};

BEGIN_MESSAGE_MAP(CVirtualList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetDispInfo)
END_MESSAGE_MAP()

class CTreeHost : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    BOOL locked = FALSE;
    int changed = 0;
    void OnSelChanging(NMHDR*, LRESULT* result) { *result = locked; }
    void OnSelChanged(NMHDR*, LRESULT*) { ++changed; }
};

BEGIN_MESSAGE_MAP(CTreeHost, CWnd)
    ON_NOTIFY(TVN_SELCHANGING, ID_TREE, OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, ID_TREE, OnSelChanged)
END_MESSAGE_MAP()

} // namespace

TEST(ListTreeWrappers, AVirtualListAnswersItsOwnReflectedRequests)
{
    Watchdog watchdog;
    TestApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CVirtualList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, RECT{0, 0, 400, 300}, &parent, ID_LIST));
    EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 150), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Size", LVCFMT_RIGHT, 80), 1);
    list.SetItemCount(100000);
    EXPECT_EQ(list.GetItemCount(), 100000);
    EXPECT_EQ(list.GetItemText(77777, 1), CString(L"row 77777/1"));
    EXPECT_EQ(list.asked, 1);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    header->GetItem(1, &item);
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    EXPECT_TRUE(list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 5);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_TRUE(list.EnsureVisible(90000, FALSE));
    EXPECT_GT(list.GetTopIndex(), 80000);
}

TEST(ListTreeWrappers, ATreeCarriesChecksDataAndASelectionTheParentMayLock)
{
    Watchdog watchdog;
    TestApplication();
    CTreeHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_LINESATROOT,
                            RECT{0, 0, 300, 300}, &host, ID_TREE));
    HTREEITEM root = tree.InsertItem(L"Pictures");
    HTREEITEM child = tree.InsertItem(L"Holiday", root);
    tree.SetItemData(child, 42);
    EXPECT_EQ(tree.GetItemData(child), 42u);
    EXPECT_EQ(tree.GetItemText(child), CString(L"Holiday"));
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_FALSE(tree.GetCheck(child));
    tree.SetCheck(child);
    EXPECT_TRUE(tree.GetCheck(child));
    EXPECT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    EXPECT_EQ(host.changed, 1);
    EXPECT_EQ(tree.GetParentItem(child), root);
    host.locked = TRUE;
    EXPECT_FALSE(tree.SelectItem(root));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    RECT r{};
    EXPECT_TRUE(tree.GetItemRect(child, &r, TRUE)); // visible: the selection expanded its parent
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, &flags), child);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}
