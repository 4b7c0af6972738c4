#include "framework/bcg/CBCGPTabbedControlBar.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Rectangles.h"
#include "framework/user/ScrollBars.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPTabbedControlBar, CBCGPDockingControlBar)

BEGIN_MESSAGE_MAP(CBCGPTabbedControlBar, CBCGPDockingControlBar)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CBCGPTabbedControlBar::AddTab(CBCGPDockingControlBar* bar)
{
    if (!bar || bar == this || std::find(m_tabs.begin(), m_tabs.end(), bar) != m_tabs.end())
        return;
    m_tabs.push_back(bar);
    bar->m_pTabbedBar = this;
    ::SetParent(bar->m_hWnd, m_hWnd);
    bar->RecalcFrame();
    SetActiveTab(static_cast<int>(m_tabs.size()) - 1);
}

void CBCGPTabbedControlBar::RemoveTab(CBCGPDockingControlBar* bar)
{
    const auto it = std::find(m_tabs.begin(), m_tabs.end(), bar);
    if (it == m_tabs.end())
        return;
    m_tabs.erase(it);
    bar->m_pTabbedBar = nullptr;
    ::ShowWindow(bar->m_hWnd, SW_HIDE);
    ::SetParent(bar->m_hWnd, ::GetParent(m_hWnd));
    bar->RecalcFrame();
    SetActiveTab(std::min(m_nActive, static_cast<int>(m_tabs.size()) - 1));
}

CBCGPDockingControlBar* CBCGPTabbedControlBar::GetTab(int index) const
{
    return index >= 0 && index < GetTabsNum() ? m_tabs[static_cast<size_t>(index)] : nullptr;
}

void CBCGPTabbedControlBar::SetActiveTab(int index)
{
    m_nActive = index >= 0 && index < GetTabsNum() ? index : (m_tabs.empty() ? -1 : 0);
    if (CBCGPDockingControlBar* active = GetTab(m_nActive))
        SetWindowText(active->GetWindowTextString());
    Relayout();
}

RECT CBCGPTabbedControlBar::GetTabRect(int index) const
{
    RECT client{};
    GetClientRect(&client);
    const int count = std::max(GetTabsNum(), 1);
    const LONG width = std::min<LONG>(120, (client.right - client.left) / count);
    const LONG left = client.left + width * index;
    return RECT{left, client.bottom - kTabHeight, left + width, client.bottom};
}

void CBCGPTabbedControlBar::Relayout()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    const LONG pageBottom = std::max(client.top, client.bottom - kTabHeight);
    for (int i = 0; i < GetTabsNum(); ++i) {
        HWND tab = m_tabs[static_cast<size_t>(i)]->m_hWnd;
        if (i == m_nActive) {
            ::MoveWindow(tab, client.left, client.top, client.right - client.left, pageBottom - client.top, TRUE);
            ::ShowWindow(tab, SW_SHOWNA);
        } else {
            ::ShowWindow(tab, SW_HIDE);
        }
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CBCGPTabbedControlBar::OnSize(UINT, int, int) { Relayout(); }

void CBCGPTabbedControlBar::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPTabbedControlBar::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

void CBCGPTabbedControlBar::Render(CDC* target)
{
    CDC& dc = *target;
    RECT client{};
    GetClientRect(&client);
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    const RECT strip{client.left, std::max(client.top, client.bottom - kTabHeight), client.right, client.bottom};
    manager->PaintTabStripBackground(&dc, strip, this);
    const COLORREF text = GetGlobalData().clrBarText;
    for (int i = 0; i < GetTabsNum(); ++i) {
        const RECT tab = GetTabRect(i);
        manager->PaintTab(&dc, tab, i, i == m_nActive, this);
        manager->PaintTabLabel(&dc, tab, i, this, text, m_tabs[static_cast<size_t>(i)]->GetWindowTextString());
    }
}

void CBCGPTabbedControlBar::OnLButtonDown(UINT flags, POINT point)
{
    for (int i = 0; i < GetTabsNum(); ++i) {
        const RECT tab = GetTabRect(i);
        if (::PtInRect(&tab, point)) {
            SetActiveTab(i);
            return;
        }
    }
    CBCGPDockingControlBar::OnLButtonDown(flags, point);
}
