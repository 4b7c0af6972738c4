#include "framework/bcg/CBCGPDockingControlBar.h"

#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPMiniFrameWnd.h"
#include "framework/bcg/CBCGPRegistry.h"
#include "framework/bcg/CBCGPTabbedControlBar.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/bcg/CBCGPWorkspace.h"
#include "framework/gdi/Drawing.h"
#include "framework/win/RectFunctions.h"
#include "framework/user/ScrollBars.h"
#include "framework/win/Messages.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNCREATE(CBCGPDockingControlBar, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPDockingControlBar, CBCGPWnd)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int kCaptionHeight = 20;
constexpr int kCaptionButton = 16;

constexpr DWORD kSides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};

bool IsOneSide(DWORD alignment)
{
    return std::find(std::begin(kSides), std::end(kSides), alignment) != std::end(kSides);
}

CString PaneKey(LPCWSTR profileName, int index, UINT id, UINT ownId)
{
    const CString path = BCGPGetRegPath(L"BCGPDockingControlBar", profileName);
    CString key;
    if (id == static_cast<UINT>(-1))
        key.Format(L"%sBCGPDockingControlBar-%d", path.GetString(), index == -1 ? static_cast<int>(ownId) : index);
    else
        key.Format(L"%sBCGPDockingControlBar-%d%x", path.GetString(), index, id);
    return key;
}

} // namespace

CBCGPDockingControlBar::CBCGPDockingControlBar() = default;

CBCGPDockingControlBar::~CBCGPDockingControlBar()
{
    // A pane deleted while its group or mini frame lives leaves no pointer
    // to itself behind.
    if (m_pTabbedBar)
        m_pTabbedBar->ForgetTab(this);
    if (m_pMiniFrame) {
        // Out of the mini frame first: an emptied mini frame goes, and must
        // not take this window with it while this object is half gone.
        if (m_hWnd) {
            ::ShowWindow(m_hWnd, SW_HIDE);
            ::SetParent(m_hWnd, m_pDockSite ? m_pDockSite->m_hWnd : nullptr);
        }
        m_pMiniFrame->ForgetControlBar(this);
    }
    if (m_pDockSite)
        m_pDockSite->RemoveControlBarFromDockManager(this);
}

BOOL CBCGPDockingControlBar::Create(LPCWSTR caption, CWnd* parentWnd, const RECT& rect, BOOL hasGripper, UINT id,
                                    DWORD style, DWORD tabbedStyle, DWORD controlBarStyle)
{
    m_bHasGripper = hasGripper;
    m_dwTabbedStyle = tabbedStyle;
    m_dwBarStyle = style & 0xFFFFu;
    m_dwControlBarStyle = controlBarStyle;
    const DWORD side = style & CBRS_ALIGN_ANY;
    for (DWORD s : kSides)
        if (side & s) {
            m_dwCurrentAlignment = s;
            break;
        }
    const bool vertical = m_dwCurrentAlignment == CBRS_ALIGN_LEFT || m_dwCurrentAlignment == CBRS_ALIGN_RIGHT;
    const int thickness = static_cast<int>(vertical ? rect.right - rect.left : rect.bottom - rect.top);
    if (thickness > 0)
        m_nDockedSize = thickness;
    // The control-bar bits are the pane's own; the window keeps the rest.
    const DWORD windowStyle = (style & 0xFFFF0000u) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (!CWnd::Create(AfxRegisterWndClass(L"BCGPDockingControlBar", CS_DBLCLKS), caption, windowStyle, rect,
                      parentWnd, id))
        return FALSE;
    if (auto* frame = dynamic_cast<CBCGPFrameWnd*>(parentWnd))
        frame->AddControlBarToDockManager(this);
    return TRUE;
}

void CBCGPDockingControlBar::SetLastPercentInContainer(int percent) { m_nLastPercent = std::clamp(percent, 1, 100); }

void CBCGPDockingControlBar::SetDockedSize(int size)
{
    m_nDockedSize = std::max(size, static_cast<int>(std::max(m_sizeMin.cx, m_sizeMin.cy)));
}

int CBCGPDockingControlBar::GetCaptionHeight() const
{
    if (!m_bHasGripper || m_pTabbedBar)
        return 0;
    if (m_pMiniFrame && !m_pMiniFrame->IsKindOf(RUNTIME_CLASS(CBCGPMultiMiniFrameWnd)))
        return 0;
    return kCaptionHeight;
}

RECT CBCGPDockingControlBar::GetCloseButtonRect() const
{
    RECT window{};
    GetWindowRect(&window);
    const LONG right = window.right - window.left - 2;
    const LONG top = (GetCaptionHeight() - kCaptionButton) / 2;
    return RECT{right - kCaptionButton, top, right, top + kCaptionButton};
}

RECT CBCGPDockingControlBar::GetPinButtonRect() const
{
    RECT close = GetCloseButtonRect();
    return RECT{close.left - kCaptionButton - 2, close.top, close.left - 2, close.bottom};
}

void CBCGPDockingControlBar::RecalcFrame()
{
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CBCGPDockingControlBar::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (rect)
        rect->top = std::min(rect->bottom, rect->top + GetCaptionHeight());
    return 0;
}

LRESULT CBCGPDockingControlBar::OnNcPaint(WPARAM, LPARAM)
{
    const int height = GetCaptionHeight();
    if (height <= 0)
        return 0;
    RECT window{};
    GetWindowRect(&window);
    CWindowDC dc(this);
    DrawCaption(&dc, RECT{0, 0, window.right - window.left, height});
    return 0;
}

void CBCGPDockingControlBar::DrawCaption(CDC* dc, const RECT& caption)
{
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    const BOOL active = ::GetFocus() && (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()));
    manager->PaintPaneCaption(dc, this, active, caption);
    RECT text = caption;
    text.right = GetPinButtonRect().left - 2;
    manager->PaintPaneCaptionText(dc, this, active, text, GetWindowTextString());
    if (m_dwControlBarStyle & CBRS_BCGP_CLOSE)
        manager->PaintCaptionButton(dc, this, GetCloseButtonRect(), SC_CLOSE, CBCGPVisualManager::ButtonNormal, active);
    if (CanAutoHide() && !m_pMiniFrame)
        manager->PaintCaptionButton(dc, this, GetPinButtonRect(), BCGP_SC_PIN,
                                    m_bAutoHide ? CBCGPVisualManager::ButtonNormal : CBCGPVisualManager::ButtonChecked,
                                    active);
}

void CBCGPDockingControlBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    CBCGPVisualManager::GetInstance()->PaintBarBackground(&dc, this, client, client);
}

LRESULT CBCGPDockingControlBar::OnSetText(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    if (m_pMiniFrame)
        ::RedrawWindow(m_pMiniFrame->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return result;
}

void CBCGPDockingControlBar::OnLButtonDown(UINT, POINT point)
{
    // The caption lies above the client area: its points have negative y.
    const int height = GetCaptionHeight();
    if (height <= 0 || point.y >= 0 || !m_pDockSite)
        return;
    const POINT band{point.x, point.y + height};
    const RECT close = GetCloseButtonRect();
    const RECT pin = GetPinButtonRect();
    if ((m_dwControlBarStyle & CBRS_BCGP_CLOSE) && ::PtInRect(&close, band)) {
        m_pDockSite->ShowControlBar(this, FALSE, FALSE, FALSE);
        return;
    }
    if (CanAutoHide() && !m_pMiniFrame && ::PtInRect(&pin, band)) {
        m_pDockSite->SetAutoHideMode(this, !m_bAutoHide);
        return;
    }
    if (CanFloat() && !m_pMiniFrame && !m_bAutoHide) {
        m_bDragPending = TRUE;
        m_ptDragStart = point;
        ClientToScreen(&m_ptDragStart);
        ::SetCapture(m_hWnd);
    }
}

void CBCGPDockingControlBar::OnMouseMove(UINT, POINT point)
{
    if (!m_bDragPending)
        return;
    POINT screen = point;
    ClientToScreen(&screen);
    constexpr LONG kTearOff = 4;
    if (std::abs(screen.x - m_ptDragStart.x) <= kTearOff && std::abs(screen.y - m_ptDragStart.y) <= kTearOff)
        return;
    m_bDragPending = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The mini frame appears where the pane was, moved with the pointer,
    // and carries on the drag.
    RECT window{};
    GetWindowRect(&window);
    const LONG dx = screen.x - m_ptDragStart.x, dy = screen.y - m_ptDragStart.y;
    const LONG top = window.top - CBCGPMiniFrameWnd::kCaptionHeight - CBCGPMiniFrameWnd::kBorder + dy;
    const RECT floating{window.left - CBCGPMiniFrameWnd::kBorder + dx, top,
                        window.right + CBCGPMiniFrameWnd::kBorder + dx, window.bottom + CBCGPMiniFrameWnd::kBorder + dy};
    if (m_pDockSite && m_pDockSite->FloatControlBar(this, floating) && m_pMiniFrame)
        m_pMiniFrame->StartDrag(screen);
}

void CBCGPDockingControlBar::OnLButtonUp(UINT, POINT)
{
    if (!m_bDragPending)
        return;
    m_bDragPending = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CBCGPDockingControlBar::OnLButtonDblClk(UINT, POINT point)
{
    // A double click on the caption floats the pane where it is.
    const int height = GetCaptionHeight();
    if (height <= 0 || point.y >= 0 || !m_pDockSite || !CanFloat() || m_pMiniFrame || m_bAutoHide)
        return;
    RECT window{};
    GetWindowRect(&window);
    window.top -= CBCGPMiniFrameWnd::kCaptionHeight + CBCGPMiniFrameWnd::kBorder;
    window.left -= CBCGPMiniFrameWnd::kBorder;
    window.right += CBCGPMiniFrameWnd::kBorder;
    window.bottom += CBCGPMiniFrameWnd::kBorder;
    m_pDockSite->FloatControlBar(this, window);
}

BOOL CBCGPDockingControlBar::LoadState(LPCWSTR profileName, int index, UINT id)
{
    m_bStateLoaded = FALSE;
    CBCGPRegistry reg(TRUE);
    if (!reg.Open(PaneKey(profileName, index, id, static_cast<UINT>(GetDlgCtrlID()))))
        return FALSE;
    State s;
    int alignment = 0, floating = 0, autoHide = 0, visible = 0, tabGroup = 0;
    if (!reg.Read(L"Alignment", alignment) || !reg.Read(L"Size", s.dockedSize) ||
        !reg.Read(L"LastPercent", s.lastPercent) || !reg.Read(L"Floating", floating) ||
        !reg.Read(L"FloatRect", s.floatRect) || !reg.Read(L"AutoHide", autoHide) || !reg.Read(L"Visible", visible) ||
        !reg.Read(L"TabGroup", tabGroup) || !reg.Read(L"DockOrder", s.dockOrder))
        return FALSE;
    s.alignment = static_cast<DWORD>(alignment);
    s.floating = floating != 0;
    s.autoHide = autoHide != 0;
    s.visible = visible != 0;
    s.tabGroup = static_cast<UINT>(tabGroup);
    // Values no pane could have written mean the entry is damaged.
    const LONG floatWidth = s.floatRect.right - s.floatRect.left;
    const LONG floatHeight = s.floatRect.bottom - s.floatRect.top;
    if (!IsOneSide(s.alignment) || s.dockedSize < 1 || s.dockedSize > 16384 || s.lastPercent < 1 ||
        s.lastPercent > 100 || floatWidth < 0 || floatHeight < 0 || floatWidth > 16384 || floatHeight > 16384 ||
        s.dockOrder < 0 || s.dockOrder > 4096 || (floating != 0 && floating != 1) || (autoHide != 0 && autoHide != 1) ||
        (s.floating && s.autoHide))
        return FALSE;
    m_loadedState = s;
    m_bStateLoaded = TRUE;
    return TRUE;
}

BOOL CBCGPDockingControlBar::SaveState(LPCWSTR profileName, int index, UINT id)
{
    CBCGPRegistry reg(FALSE);
    if (!reg.CreateKey(PaneKey(profileName, index, id, static_cast<UINT>(GetDlgCtrlID()))))
        return FALSE;
    State s;
    if (m_pDockSite)
        s = m_pDockSite->CurrentState(this);
    return reg.Write(L"Alignment", static_cast<int>(s.alignment)) && reg.Write(L"Size", s.dockedSize) &&
           reg.Write(L"LastPercent", s.lastPercent) && reg.Write(L"Floating", s.floating ? 1 : 0) &&
           reg.Write(L"FloatRect", s.floatRect) && reg.Write(L"AutoHide", s.autoHide ? 1 : 0) &&
           reg.Write(L"Visible", s.visible ? 1 : 0) && reg.Write(L"TabGroup", static_cast<int>(s.tabGroup)) &&
           reg.Write(L"DockOrder", s.dockOrder);
}
