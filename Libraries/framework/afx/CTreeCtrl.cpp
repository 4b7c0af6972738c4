#include "framework/afx/CTreeCtrl.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <cstring>
#include <cwchar>
#include <string>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageW(hwnd, message, wParam, lParam);
}

LPARAM ItemParam(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }

} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(WC_TREEVIEWW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTW* insert)
{
    return reinterpret_cast<HTREEITEM>(Send(m_hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(insert)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItem(&insert);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) { return static_cast<BOOL>(Send(m_hWnd, TVM_DELETEITEM, 0, ItemParam(item))); }
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(Send(m_hWnd, TVM_GETCOUNT)); }

BOOL CTreeCtrl::GetItem(TVITEMEXW* item) const { return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
BOOL CTreeCtrl::SetItem(TVITEMEXW* item) { return static_cast<BOOL>(Send(m_hWnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item))); }

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    for (int length = 256;; length *= 4) {
        std::wstring buffer(static_cast<size_t>(length), L'\0');
        TVITEMEXW get{};
        get.mask = TVIF_TEXT;
        get.hItem = item;
        get.pszText = buffer.data();
        get.cchTextMax = length;
        if (!GetItem(&get))
            return CString();
        const size_t got = std::wcslen(buffer.c_str());
        if (got < static_cast<size_t>(length - 1) || length >= (1 << 20)) {
            buffer.resize(got);
            return CString(buffer);
        }
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text)
{
    TVITEMEXW set{};
    set.mask = TVIF_TEXT;
    set.hItem = item;
    set.pszText = const_cast<LPWSTR>(text);
    return SetItem(&set);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMEXW get{};
    get.mask = TVIF_PARAM;
    get.hItem = item;
    return GetItem(&get) ? static_cast<DWORD_PTR>(get.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEMEXW set{};
    set.mask = TVIF_PARAM;
    set.hItem = item;
    set.lParam = static_cast<LPARAM>(data);
    return SetItem(&set);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    return static_cast<UINT>(Send(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    TVITEMEXW set{};
    set.mask = TVIF_STATE;
    set.hItem = item;
    set.state = state;
    set.stateMask = mask;
    return SetItem(&set);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMEXW get{};
    get.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    get.hItem = item;
    if (!GetItem(&get))
        return FALSE;
    image = get.iImage;
    selectedImage = get.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TVITEMEXW set{};
    set.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    set.hItem = item;
    set.iImage = image;
    set.iSelectedImage = selectedImage;
    return SetItem(&set);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEMEXW get{};
    get.mask = TVIF_CHILDREN;
    get.hItem = item;
    return GetItem(&get) && get.cChildren ? TRUE : FALSE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const { return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE; }
BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) { return SetItemState(item, (check ? 2u : 1u) << 12, TVIS_STATEIMAGEMASK); }

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    return reinterpret_cast<HTREEITEM>(Send(m_hWnd, TVM_GETNEXTITEM, code, ItemParam(item)));
}
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) { return static_cast<BOOL>(Send(m_hWnd, TVM_SELECTITEM, code, ItemParam(item))); }
BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(Send(m_hWnd, TVM_EXPAND, code, ItemParam(item))); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(Send(m_hWnd, TVM_ENSUREVISIBLE, 0, ItemParam(item))); }
BOOL CTreeCtrl::SortChildren(HTREEITEM item) { return static_cast<BOOL>(Send(m_hWnd, TVM_SORTCHILDREN, 0, ItemParam(item))); }
BOOL CTreeCtrl::SortChildrenCB(const TVSORTCB* sort)
{
    return static_cast<BOOL>(Send(m_hWnd, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(sort)));
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const
{
    TVHITTESTINFO info{point, 0, nullptr};
    HTREEITEM item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const
{
    return reinterpret_cast<HTREEITEM>(Send(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const
{
    if (!rect)
        return FALSE;
    std::memcpy(rect, &item, sizeof item); // the item travels in the rectangle
    return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(Send(m_hWnd, TVM_GETVISIBLECOUNT)); }
HWND CTreeCtrl::EditLabel(HTREEITEM item) { return reinterpret_cast<HWND>(Send(m_hWnd, TVM_EDITLABELW, 0, ItemParam(item))); }
HWND CTreeCtrl::GetEditControl() const { return reinterpret_cast<HWND>(Send(m_hWnd, TVM_GETEDITCONTROL)); }
BOOL CTreeCtrl::EndEditLabelNow(BOOL cancel) { return static_cast<BOOL>(Send(m_hWnd, TVM_ENDEDITLABELNOW, static_cast<WPARAM>(cancel))); }

HIMAGELIST CTreeCtrl::SetImageList(CImageList* list, int which)
{
    return reinterpret_cast<HIMAGELIST>(
        Send(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
}
HIMAGELIST CTreeCtrl::GetImageList(int which) const
{
    return reinterpret_cast<HIMAGELIST>(Send(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(which)));
}
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(Send(m_hWnd, TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT indent) { Send(m_hWnd, TVM_SETINDENT, indent); }
SHORT CTreeCtrl::SetItemHeight(SHORT height) { return static_cast<SHORT>(Send(m_hWnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<WORD>(height)))); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(Send(m_hWnd, TVM_GETITEMHEIGHT)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF color) { return static_cast<COLORREF>(Send(m_hWnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(color))); }
COLORREF CTreeCtrl::SetTextColor(COLORREF color) { return static_cast<COLORREF>(Send(m_hWnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color))); }
COLORREF CTreeCtrl::SetLineColor(COLORREF color) { return static_cast<COLORREF>(Send(m_hWnd, TVM_SETLINECOLOR, 0, static_cast<LPARAM>(color))); }
