#include "framework/bcg/CBCGPTabWnd.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/win/RectFunctions.h"
#include "framework/user/ScrollBars.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPTabWnd, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPTabWnd, CBCGPWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CBCGPTabWnd::Create(Style style, const RECT& rect, CWnd* parent, UINT id, Location location)
{
    m_style = style;
    m_location = location;
    return CWnd::Create(AfxRegisterWndClass(L"BCGPTabWnd", CS_DBLCLKS), L"",
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, parent, id);
}

void CBCGPTabWnd::AddTab(CWnd* wnd, LPCWSTR label)
{
    if (!wnd || !wnd->m_hWnd || GetTabFromHwnd(wnd->m_hWnd) >= 0)
        return;
    m_tabs.push_back(Tab{wnd, label ? label : L""});
    ::SetParent(wnd->m_hWnd, m_hWnd);
    if (m_iActive < 0)
        m_iActive = 0;
    RecalcLayout();
}

BOOL CBCGPTabWnd::RemoveTab(int index)
{
    if (index < 0 || index >= GetTabsNum())
        return FALSE;
    CWnd* wnd = m_tabs[static_cast<size_t>(index)].wnd;
    m_tabs.erase(m_tabs.begin() + index);
    if (wnd->m_hWnd) {
        ::ShowWindow(wnd->m_hWnd, SW_HIDE);
        ::SetParent(wnd->m_hWnd, ::GetParent(m_hWnd));
    }
    if (m_tabs.empty())
        m_iActive = -1;
    else if (m_iActive >= index && m_iActive > 0)
        --m_iActive;
    RecalcLayout();
    return TRUE;
}

void CBCGPTabWnd::ForgetTab(const CWnd* wnd)
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_tabs[static_cast<size_t>(i)].wnd == wnd) {
            m_tabs.erase(m_tabs.begin() + i);
            if (m_iActive >= GetTabsNum() || (m_iActive > i))
                --m_iActive;
            if (m_iActive < 0 && !m_tabs.empty())
                m_iActive = 0;
            RecalcLayout();
            return;
        }
}

CWnd* CBCGPTabWnd::GetTabWnd(int index) const
{
    return index >= 0 && index < GetTabsNum() ? m_tabs[static_cast<size_t>(index)].wnd : nullptr;
}

int CBCGPTabWnd::GetTabFromHwnd(HWND hwnd) const
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_tabs[static_cast<size_t>(i)].wnd->m_hWnd == hwnd)
            return i;
    return -1;
}

BOOL CBCGPTabWnd::SetActiveTab(int index)
{
    if (index < 0 || index >= GetTabsNum())
        return FALSE;
    const bool changed = index != m_iActive;
    m_iActive = index;
    RecalcLayout();
    if (changed && m_hWnd)
        ::SendMessageW(::GetParent(m_hWnd), BCGM_CHANGE_ACTIVE_TAB, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(this));
    return TRUE;
}

BOOL CBCGPTabWnd::GetTabLabel(int index, CString& label) const
{
    if (index < 0 || index >= GetTabsNum())
        return FALSE;
    label = m_tabs[static_cast<size_t>(index)].label;
    return TRUE;
}

BOOL CBCGPTabWnd::SetTabLabel(int index, LPCWSTR label)
{
    if (index < 0 || index >= GetTabsNum())
        return FALSE;
    m_tabs[static_cast<size_t>(index)].label = label ? label : L"";
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

RECT CBCGPTabWnd::StripRect() const
{
    RECT client{};
    GetClientRect(&client);
    const LONG height = std::min<LONG>(kTabHeight, client.bottom - client.top);
    return m_location == LOCATION_TOP ? RECT{client.left, client.top, client.right, client.top + height}
                                      : RECT{client.left, client.bottom - height, client.right, client.bottom};
}

RECT CBCGPTabWnd::GetTabRect(int index) const
{
    const RECT strip = StripRect();
    const int count = std::max(GetTabsNum(), 1);
    const LONG width = std::min<LONG>(120, (strip.right - strip.left) / count);
    const LONG left = strip.left + width * index;
    return RECT{left, strip.top, left + width, strip.bottom};
}

int CBCGPTabWnd::GetTabFromPoint(POINT point) const
{
    for (int i = 0; i < GetTabsNum(); ++i) {
        const RECT tab = GetTabRect(i);
        if (::PtInRect(&tab, point))
            return i;
    }
    return -1;
}

void CBCGPTabWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    RECT page{};
    GetClientRect(&page);
    const RECT strip = StripRect();
    if (m_location == LOCATION_TOP)
        page.top = strip.bottom;
    else
        page.bottom = strip.top;
    for (int i = 0; i < GetTabsNum(); ++i) {
        HWND tab = m_tabs[static_cast<size_t>(i)].wnd->m_hWnd;
        if (i == m_iActive) {
            ::MoveWindow(tab, page.left, page.top, page.right - page.left, page.bottom - page.top, TRUE);
            ::ShowWindow(tab, SW_SHOWNA);
        } else {
            ::ShowWindow(tab, SW_HIDE);
        }
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPTabWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CBCGPTabWnd::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPTabWnd::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

void CBCGPTabWnd::Render(CDC* dc)
{
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    manager->PaintTabStripBackground(dc, StripRect(), this);
    const COLORREF text = GetGlobalData().clrBarText;
    for (int i = 0; i < GetTabsNum(); ++i) {
        const RECT tab = GetTabRect(i);
        manager->PaintTab(dc, tab, i, i == m_iActive, this);
        manager->PaintTabLabel(dc, tab, i, this, text, m_tabs[static_cast<size_t>(i)].label);
    }
}

void CBCGPTabWnd::OnLButtonDown(UINT, POINT point)
{
    const int index = GetTabFromPoint(point);
    if (index >= 0)
        SetActiveTab(index);
}
