#include "framework/afx/CTabCtrl.h"

#include "framework/comctl/Controls.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(WC_TABCONTROLW, L"", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, TCITEMW* item)
{
    return static_cast<LONG>(Send(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

LONG CTabCtrl::InsertItem(int index, LPCWSTR text) { return InsertItem(TCIF_TEXT, index, text, 0, 0); }

LONG CTabCtrl::InsertItem(int index, LPCWSTR text, int image)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, index, text, image, 0);
}

LONG CTabCtrl::InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param)
{
    TCITEMW item{};
    item.mask = mask;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    item.lParam = param;
    return InsertItem(index, &item);
}

BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(Send(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(TCM_DELETEALLITEMS)); }

BOOL CTabCtrl::GetItem(int index, TCITEMW* item) const
{
    return static_cast<BOOL>(Send(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::SetItem(int index, TCITEMW* item)
{
    return static_cast<BOOL>(Send(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(Send(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(Send(TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int index) { Send(TCM_SETCURFOCUS, static_cast<WPARAM>(index)); }

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const
{
    return static_cast<BOOL>(Send(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const
{
    return static_cast<int>(Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect)
{
    Send(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}

HIMAGELIST CTabCtrl::SetImageList(CImageList* images)
{
    return reinterpret_cast<HIMAGELIST>(
        Send(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr)));
}

HIMAGELIST CTabCtrl::GetImageList() const { return reinterpret_cast<HIMAGELIST>(Send(TCM_GETIMAGELIST)); }
void CTabCtrl::RemoveImage(int image) { Send(TCM_REMOVEIMAGE, static_cast<WPARAM>(image)); }

DWORD CTabCtrl::SetItemSize(SIZE size)
{
    return static_cast<DWORD>(Send(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}

void CTabCtrl::SetPadding(SIZE padding) { Send(TCM_SETPADDING, 0, MAKELPARAM(padding.cx, padding.cy)); }
int CTabCtrl::SetMinTabWidth(int width) { return static_cast<int>(Send(TCM_SETMINTABWIDTH, 0, width)); }
int CTabCtrl::GetRowCount() const { return static_cast<int>(Send(TCM_GETROWCOUNT)); }

BOOL CTabCtrl::HighlightItem(int index, BOOL highlight)
{
    return static_cast<BOOL>(Send(TCM_HIGHLIGHTITEM, static_cast<WPARAM>(index), MAKELPARAM(highlight, 0)));
}
