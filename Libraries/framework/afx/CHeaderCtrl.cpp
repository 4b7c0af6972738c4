#include "framework/afx/CHeaderCtrl.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

namespace {
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageW(hwnd, message, wParam, lParam);
}
} // namespace

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterControlClasses();
    return CWnd::Create(WC_HEADERW, L"", style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(Send(m_hWnd, HDM_GETITEMCOUNT)); }
int CHeaderCtrl::InsertItem(int index, HDITEMW* item)
{
    return static_cast<int>(Send(m_hWnd, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::DeleteItem(int index) { return static_cast<BOOL>(Send(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(index))); }
BOOL CHeaderCtrl::GetItem(int index, HDITEMW* item) const
{
    return static_cast<BOOL>(Send(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::SetItem(int index, HDITEMW* item)
{
    return static_cast<BOOL>(Send(m_hWnd, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::GetItemRect(int index, RECT* rect) const
{
    return static_cast<BOOL>(Send(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CHeaderCtrl::OrderToIndex(int order) const { return static_cast<int>(Send(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(order))); }
BOOL CHeaderCtrl::GetOrderArray(int* order, int count) const
{
    return static_cast<BOOL>(Send(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
BOOL CHeaderCtrl::SetOrderArray(int count, int* order)
{
    return static_cast<BOOL>(Send(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
HIMAGELIST CHeaderCtrl::SetImageList(HIMAGELIST list)
{
    return reinterpret_cast<HIMAGELIST>(Send(m_hWnd, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
}
HIMAGELIST CHeaderCtrl::GetImageList() const { return reinterpret_cast<HIMAGELIST>(Send(m_hWnd, HDM_GETIMAGELIST)); }
int CHeaderCtrl::HitTest(HDHITTESTINFO* info) const
{
    return static_cast<int>(Send(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
BOOL CHeaderCtrl::Layout(HDLAYOUT* layout) { return static_cast<BOOL>(Send(m_hWnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout))); }
