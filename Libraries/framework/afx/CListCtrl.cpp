#include "framework/afx/CListCtrl.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <cwchar>
#include <string>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageW(hwnd, message, wParam, lParam);
}

template <class T>
LPARAM Param(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

} // namespace

CListCtrl::~CListCtrl()
{
    // The header window belongs to the list window, not to this object.
    if (header_.m_hWnd)
        header_.Detach();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
}

int CListCtrl::GetItemCount() const { return static_cast<int>(Send(m_hWnd, LVM_GETITEMCOUNT)); }
BOOL CListCtrl::SetItemCount(int count, DWORD flags)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), static_cast<LPARAM>(flags)));
}
int CListCtrl::InsertItem(const LVITEMW* item) { return static_cast<int>(Send(m_hWnd, LVM_INSERTITEMW, 0, Param(item))); }
int CListCtrl::InsertItem(int index, LPCWSTR text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&item);
}
int CListCtrl::InsertItem(int index, LPCWSTR text, int image)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(index))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEALLITEMS)); }
BOOL CListCtrl::GetItem(LVITEMW* item) const { return static_cast<BOOL>(Send(m_hWnd, LVM_GETITEMW, 0, Param(item))); }
BOOL CListCtrl::SetItem(const LVITEMW* item) { return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMW, 0, Param(item))); }

CString CListCtrl::GetItemText(int index, int subItem) const
{
    // Grows the buffer until the text fits.
    for (int length = 256;; length *= 4) {
        std::wstring buffer(static_cast<size_t>(length), L'\0');
        const int got = GetItemText(index, subItem, buffer.data(), length);
        if (got < length - 1 || length >= (1 << 20)) {
            buffer.resize(static_cast<size_t>(got));
            return CString(buffer);
        }
    }
}

int CListCtrl::GetItemText(int index, int subItem, LPWSTR buffer, int length) const
{
    if (!buffer || length <= 0)
        return 0;
    buffer[0] = L'\0';
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = length;
    return static_cast<int>(Send(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), Param(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text)
{
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), Param(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return static_cast<UINT>(Send(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index), Param(&item)));
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(Send(m_hWnd, LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(Send(m_hWnd, LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int index) { return static_cast<int>(Send(m_hWnd, LVM_SETSELECTIONMARK, 0, index)); }
BOOL CListCtrl::GetCheck(int index) const { return (GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE; }
BOOL CListCtrl::SetCheck(int index, BOOL check)
{
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMNW* info)
{
    return static_cast<int>(Send(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), Param(info)));
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.pszText = const_cast<LPWSTR>(heading);
    info.fmt = format;
    if (width >= 0) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem >= 0) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

BOOL CListCtrl::DeleteColumn(int column) { return static_cast<BOOL>(Send(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }
BOOL CListCtrl::GetColumn(int column, LVCOLUMNW* info) const
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(column), Param(info)));
}
BOOL CListCtrl::SetColumn(int column, const LVCOLUMNW* info)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETCOLUMNW, static_cast<WPARAM>(column), Param(info)));
}
int CListCtrl::GetColumnWidth(int column) const { return static_cast<int>(Send(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}
BOOL CListCtrl::GetColumnOrderArray(int* order, int count) const
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), Param(order)));
}
BOOL CListCtrl::SetColumnOrderArray(int count, int* order)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), Param(order)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
    HWND header = reinterpret_cast<HWND>(Send(m_hWnd, LVM_GETHEADER));
    if (!header)
        return nullptr;
    if (header_.m_hWnd != header) {
        if (header_.m_hWnd)
            header_.Detach();
        if (!header_.Attach(header))
            return nullptr;
    }
    return &header_;
}

HIMAGELIST CListCtrl::SetImageList(CImageList* list, int which)
{
    return reinterpret_cast<HIMAGELIST>(
        Send(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
}
HIMAGELIST CListCtrl::GetImageList(int which) const
{
    return reinterpret_cast<HIMAGELIST>(Send(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(which)));
}
DWORD CListCtrl::SetExtendedStyle(DWORD style) { return static_cast<DWORD>(Send(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style)); }
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE)); }
BOOL CListCtrl::SetBkColor(COLORREF color) { return static_cast<BOOL>(Send(m_hWnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color))); }
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(Send(m_hWnd, LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF color) { return static_cast<BOOL>(Send(m_hWnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color))); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(Send(m_hWnd, LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF color)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color)));
}
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(Send(m_hWnd, LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetCallbackMask(UINT mask) { return static_cast<BOOL>(Send(m_hWnd, LVM_SETCALLBACKMASK, mask)); }
SIZE CListCtrl::SetIconSpacing(int cx, int cy)
{
    const auto old = static_cast<DWORD>(Send(m_hWnd, LVM_SETICONSPACING, 0, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy))));
    return SIZE{LOWORD(old), HIWORD(old)};
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int>(Send(m_hWnd, LVM_HITTEST, 0, Param(info))); }
int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO info{point, 0, -1, 0, 0};
    const int index = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return index;
}
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(Send(m_hWnd, LVM_SUBITEMHITTEST, 0, Param(info))); }
BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const
{
    if (!rect)
        return FALSE;
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(index), Param(rect)));
}
BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, RECT& rect) const
{
    rect.top = subItem;
    rect.left = code;
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), Param(&rect)));
}
BOOL CListCtrl::GetOrigin(POINT* point) const { return static_cast<BOOL>(Send(m_hWnd, LVM_GETORIGIN, 0, Param(point))); }
BOOL CListCtrl::GetViewRect(RECT* rect) const { return static_cast<BOOL>(Send(m_hWnd, LVM_GETVIEWRECT, 0, Param(rect))); }
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOk)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
}
BOOL CListCtrl::Scroll(SIZE size) { return static_cast<BOOL>(Send(m_hWnd, LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(Send(m_hWnd, LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(Send(m_hWnd, LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::RedrawItems(int first, int last)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
}
BOOL CListCtrl::Update(int index) { return static_cast<BOOL>(Send(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(index))); }

HWND CListCtrl::EditLabel(int index) { return reinterpret_cast<HWND>(Send(m_hWnd, LVM_EDITLABELW, static_cast<WPARAM>(index))); }
HWND CListCtrl::GetEditControl() const { return reinterpret_cast<HWND>(Send(m_hWnd, LVM_GETEDITCONTROL)); }
BOOL CListCtrl::CancelEditLabel()
{
    Send(m_hWnd, LVM_CANCELEDITLABEL);
    return TRUE;
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SORTITEMSEX, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}
