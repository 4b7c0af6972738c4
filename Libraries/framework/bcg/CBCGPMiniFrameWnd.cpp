#include "framework/bcg/CBCGPMiniFrameWnd.h"

#include "framework/bcg/CBCGPDockingControlBar.h"
#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/win/RectFunctions.h"
#include "framework/user/ScrollBars.h"
#include "framework/win/Messages.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPMiniFrameWnd, CBCGPWnd)
IMPLEMENT_DYNCREATE(CBCGPMultiMiniFrameWnd, CBCGPMiniFrameWnd)

BEGIN_MESSAGE_MAP(CBCGPMiniFrameWnd, CBCGPWnd)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CBCGPMiniFrameWnd::Create(CWnd* owner, const RECT& rect)
{
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(L"BCGPMiniFrame", CS_DBLCLKS), L"",
                    WS_POPUP | WS_CLIPCHILDREN, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    owner ? owner->m_hWnd : nullptr, nullptr);
}

BOOL CBCGPMiniFrameWnd::AddControlBar(CBCGPDockingControlBar* bar)
{
    if (!bar || std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end() || !CanAddControlBar())
        return FALSE;
    m_bars.push_back(bar);
    bar->m_pMiniFrame = this;
    ::SetParent(bar->m_hWnd, m_hWnd);
    bar->RecalcFrame();
    RecalcLayout();
    return TRUE;
}

void CBCGPMiniFrameWnd::RemoveControlBar(CBCGPDockingControlBar* bar)
{
    const auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end())
        return;
    m_bars.erase(it);
    bar->m_pMiniFrame = nullptr;
    if (m_bars.empty())
        DestroyWindow();
    else
        RecalcLayout();
}

void CBCGPMiniFrameWnd::ForgetControlBar(CBCGPDockingControlBar* bar)
{
    const auto it = std::find(m_bars.begin(), m_bars.end(), bar);
    if (it == m_bars.end())
        return;
    m_bars.erase(it);
    bar->m_pMiniFrame = nullptr;
    if (m_bars.empty() && m_hWnd)
        DestroyWindow();
    else
        RecalcLayout();
}

void CBCGPMiniFrameWnd::PostNcDestroy()
{
    for (CBCGPDockingControlBar* bar : m_bars)
        bar->m_pMiniFrame = nullptr;
    m_bars.clear();
    delete this;
}

void CBCGPMiniFrameWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    std::vector<CBCGPDockingControlBar*> shown;
    for (CBCGPDockingControlBar* bar : m_bars)
        if (bar->IsShown())
            shown.push_back(bar);
    int total = 0;
    for (CBCGPDockingControlBar* bar : shown)
        total += bar->GetLastPercentInContainer();
    LONG top = client.top;
    const LONG height = client.bottom - client.top;
    for (size_t i = 0; i < shown.size(); ++i) {
        const LONG part = i + 1 == shown.size() ? client.bottom - top
                                                : height * shown[i]->GetLastPercentInContainer() / std::max(total, 1);
        ::MoveWindow(shown[i]->m_hWnd, client.left, top, client.right - client.left, part, TRUE);
        ::ShowWindow(shown[i]->m_hWnd, SW_SHOWNA);
        top += part;
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

LRESULT CBCGPMiniFrameWnd::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
        rect->left += kBorder;
        rect->right = std::max(rect->left, rect->right - kBorder);
        rect->top += kBorder + kCaptionHeight;
        rect->bottom = std::max(rect->top, rect->bottom - kBorder);
    }
    return 0;
}

RECT CBCGPMiniFrameWnd::CloseButtonRect() const
{
    RECT window{};
    GetWindowRect(&window);
    const LONG right = window.right - window.left - kBorder - 1;
    return RECT{right - 16, kBorder + 1, right, kBorder + 17};
}

LRESULT CBCGPMiniFrameWnd::OnNcPaint(WPARAM, LPARAM)
{
    RECT window{};
    GetWindowRect(&window);
    CWindowDC dc(this);
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    const RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
    manager->PaintMiniFrameBorder(&dc, this, frame);
    const RECT caption{kBorder, kBorder, frame.right - kBorder, kBorder + kCaptionHeight};
    // A single pane's title is the mini frame's; a multi mini frame's
    // panes carry their own captions.
    const CString title = m_bars.size() == 1 && !IsKindOf(RUNTIME_CLASS(CBCGPMultiMiniFrameWnd))
                              ? m_bars.front()->GetWindowTextString()
                              : CString();
    const BOOL active = ::GetActiveWindow() == m_hWnd;
    manager->PaintMiniFrameCaption(&dc, caption, title, active);
    manager->PaintCaptionButton(&dc, this, CloseButtonRect(), SC_CLOSE, CBCGPVisualManager::ButtonNormal, active);
    return 0;
}

void CBCGPMiniFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CBCGPMiniFrameWnd::OnLButtonDown(UINT, POINT point)
{
    // The caption is above the client area: negative y, shifted by it.
    const POINT band{point.x + kBorder, point.y + kBorder + kCaptionHeight};
    const RECT close = CloseButtonRect();
    if (point.y >= 0)
        return;
    if (!::PtInRect(&close, band)) {
        POINT screen = point;
        ClientToScreen(&screen);
        StartDrag(screen);
        return;
    }
    // Closing hides the panes; they keep their place in this frame.
    const std::vector<CBCGPDockingControlBar*> bars = m_bars;
    for (CBCGPDockingControlBar* bar : bars)
        if (CBCGPFrameWnd* site = bar->GetDockSite())
            site->ShowControlBar(bar, FALSE, FALSE, FALSE);
}

void CBCGPMiniFrameWnd::OnLButtonDblClk(UINT, POINT point)
{
    // A double click on the caption docks the panes back on their sides
    // (this window goes with the last of them).
    if (point.y >= 0)
        return;
    const std::vector<CBCGPDockingControlBar*> bars = m_bars;
    for (CBCGPDockingControlBar* bar : bars)
        if (CBCGPFrameWnd* site = bar->GetDockSite())
            site->DockControlBar(bar);
}

CBCGPFrameWnd* CBCGPMiniFrameWnd::DockSite() const
{
    for (CBCGPDockingControlBar* bar : m_bars)
        if (CBCGPFrameWnd* site = bar->GetDockSite())
            return site;
    return nullptr;
}

void CBCGPMiniFrameWnd::StartDrag(POINT screen)
{
    RECT window{};
    GetWindowRect(&window);
    m_ptGrasp = POINT{screen.x - window.left, screen.y - window.top};
    m_bDragging = TRUE;
    ::SetCapture(m_hWnd);
    if (CBCGPFrameWnd* site = DockSite())
        site->GetSmartDockingManager().Show();
}

void CBCGPMiniFrameWnd::OnMouseMove(UINT, POINT point)
{
    if (!m_bDragging)
        return;
    POINT screen = point;
    ClientToScreen(&screen);
    ::SetWindowPos(m_hWnd, nullptr, screen.x - m_ptGrasp.x, screen.y - m_ptGrasp.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CBCGPFrameWnd* site = DockSite())
        site->GetSmartDockingManager().OnMouseMove(screen);
}

void CBCGPMiniFrameWnd::OnLButtonUp(UINT, POINT point)
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    POINT screen = point;
    ClientToScreen(&screen);
    CBCGPFrameWnd* site = DockSite();
    if (!site)
        return;
    const DWORD side = site->GetSmartDockingManager().OnMouseMove(screen);
    site->GetSmartDockingManager().Hide();
    if (side == 0)
        return;
    // Docking the last pane destroys this window: only locals from here.
    const std::vector<CBCGPDockingControlBar*> bars = m_bars;
    for (CBCGPDockingControlBar* bar : bars)
        site->DockControlBar(bar, side);
}
