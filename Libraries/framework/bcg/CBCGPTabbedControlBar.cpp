#include "framework/bcg/CBCGPTabbedControlBar.h"

#include "framework/bcg/BCGPMessages.h"
#include "framework/user/ScrollBars.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPTabbedControlBar, CBCGPDockingControlBar)

BEGIN_MESSAGE_MAP(CBCGPTabbedControlBar, CBCGPDockingControlBar)
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(BCGM_CHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

BOOL CBCGPTabbedControlBar::Create(LPCWSTR caption, CWnd* parentWnd, const RECT& rect, BOOL hasGripper, UINT id,
                                   DWORD style, DWORD tabbedStyle, DWORD controlBarStyle)
{
    if (!CBCGPDockingControlBar::Create(caption, parentWnd, rect, hasGripper, id, style, tabbedStyle, controlBarStyle))
        return FALSE;
    RECT client{};
    GetClientRect(&client);
    return m_wndTabs.Create(CBCGPTabWnd::STYLE_3D, client, this, 1);
}

void CBCGPTabbedControlBar::AddTab(CBCGPDockingControlBar* bar)
{
    if (!bar || bar == this || std::find(m_tabs.begin(), m_tabs.end(), bar) != m_tabs.end())
        return;
    m_tabs.push_back(bar);
    bar->m_pTabbedBar = this;
    m_wndTabs.AddTab(bar, bar->GetWindowTextString());
    bar->RecalcFrame();
    SetActiveTab(GetTabsNum() - 1);
}

void CBCGPTabbedControlBar::RemoveTab(CBCGPDockingControlBar* bar)
{
    const auto it = std::find(m_tabs.begin(), m_tabs.end(), bar);
    if (it == m_tabs.end())
        return;
    m_tabs.erase(it);
    bar->m_pTabbedBar = nullptr;
    m_wndTabs.RemoveTab(m_wndTabs.GetTabFromHwnd(bar->m_hWnd));
    // The tab window gave the pane to this bar; it goes to the bar's parent.
    ::SetParent(bar->m_hWnd, ::GetParent(m_hWnd));
    bar->RecalcFrame();
    OnChangeActiveTab(static_cast<WPARAM>(m_wndTabs.GetActiveTab()), 0);
}

void CBCGPTabbedControlBar::ForgetTab(CBCGPDockingControlBar* bar)
{
    const auto it = std::find(m_tabs.begin(), m_tabs.end(), bar);
    if (it == m_tabs.end())
        return;
    m_tabs.erase(it);
    bar->m_pTabbedBar = nullptr;
    m_wndTabs.ForgetTab(bar);
}

void CBCGPTabbedControlBar::PostNcDestroy()
{
    for (CBCGPDockingControlBar* bar : m_tabs)
        bar->m_pTabbedBar = nullptr;
    m_tabs.clear();
    delete this;
}

CBCGPDockingControlBar* CBCGPTabbedControlBar::GetTab(int index) const
{
    return index >= 0 && index < GetTabsNum() ? m_tabs[static_cast<size_t>(index)] : nullptr;
}

void CBCGPTabbedControlBar::SetActiveTab(int index)
{
    const CWnd* wnd = GetTab(index);
    const int tab = wnd ? m_wndTabs.GetTabFromHwnd(wnd->m_hWnd) : -1;
    if (tab >= 0)
        m_wndTabs.SetActiveTab(tab);
    OnChangeActiveTab(static_cast<WPARAM>(m_wndTabs.GetActiveTab()), 0);
}

LRESULT CBCGPTabbedControlBar::OnChangeActiveTab(WPARAM index, LPARAM)
{
    // The caption shows the active member's title.
    if (const CWnd* active = m_wndTabs.GetTabWnd(static_cast<int>(index)))
        SetWindowText(active->GetWindowTextString());
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return 0;
}

void CBCGPTabbedControlBar::OnSize(UINT, int cx, int cy)
{
    if (m_wndTabs.m_hWnd)
        m_wndTabs.MoveWindow(0, 0, cx, cy);
}
