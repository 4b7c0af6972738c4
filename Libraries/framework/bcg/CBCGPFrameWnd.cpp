#include "framework/bcg/CBCGPFrameWnd.h"

#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/bcg/CBCGPMiniFrameWnd.h"
#include "framework/bcg/CBCGPTabbedControlBar.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/user/Cursors.h"
#include "platform/Time.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/win/RectFunctions.h"
#include "framework/user/ScrollBars.h"

#include <algorithm>
#include <map>
#include <memory>

IMPLEMENT_DYNCREATE(CBCGPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CBCGPFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Watches the pointer over the auto-hide strips and slid-out panes.
constexpr UINT_PTR kAutoHideTimer = 0xB0C7;
constexpr UINT kAutoHideTick = 50;

constexpr DWORD kSides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};

bool IsVertical(DWORD side) { return side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_RIGHT; }

template <class T> void Erase(std::vector<T*>& list, const void* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Cuts a band `thickness` thick off `side` of `area` and answers it.
RECT CutBand(RECT& area, DWORD side, LONG thickness)
{
    RECT band = area;
    switch (side) {
    case CBRS_ALIGN_LEFT:
        band.right = area.left = std::min(area.right, area.left + thickness);
        break;
    case CBRS_ALIGN_RIGHT:
        band.left = area.right = std::max(area.left, area.right - thickness);
        break;
    case CBRS_ALIGN_TOP:
        band.bottom = area.top = std::min(area.bottom, area.top + thickness);
        break;
    default:
        band.top = area.bottom = std::max(area.top, area.bottom - thickness);
        break;
    }
    return band;
}

} // namespace

CBCGPFrameWnd::~CBCGPFrameWnd()
{
    for (CBCGPDockingControlBar* bar : m_panes)
        bar->m_pDockSite = nullptr;
}

BOOL CBCGPFrameWnd::EnableDocking(DWORD alignment)
{
    m_dwDockAlignment = alignment & CBRS_ALIGN_ANY;
    return TRUE;
}

BOOL CBCGPFrameWnd::EnableAutoHideBars(DWORD alignment)
{
    m_dwAutoHideAlignment = alignment & CBRS_ALIGN_ANY;
    return TRUE;
}

void CBCGPFrameWnd::AddControlBarToDockManager(CBCGPDockingControlBar* bar)
{
    if (!bar || std::find(m_panes.begin(), m_panes.end(), bar) != m_panes.end())
        return;
    bar->m_pDockSite = this;
    m_panes.push_back(bar);
}

void CBCGPFrameWnd::RemoveControlBarFromDockManager(CBCGPDockingControlBar* bar)
{
    // A splitter of the pane is no longer dragged.
    m_iDragSplitter = -1;
    Erase(m_panes, bar);
    Erase(m_docked, bar);
    if (m_pSlidOut == bar)
        m_pSlidOut = nullptr;
    std::erase_if(m_autoHideButtons, [bar](const AutoHideButton& b) { return b.bar == bar; });
}

CBCGPDockingControlBar* CBCGPFrameWnd::FindControlBar(UINT id) const
{
    for (CBCGPDockingControlBar* bar : m_panes)
        if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    return nullptr;
}

void CBCGPFrameWnd::Undock(CBCGPDockingControlBar* bar)
{
    if (CBCGPTabbedControlBar* group = bar->m_pTabbedBar) {
        group->RemoveTab(bar);
        if (group->GetTabsNum() <= 1)
            DissolveTabGroup(group);
    }
    if (CBCGPMiniFrameWnd* mini = bar->m_pMiniFrame) {
        ::ShowWindow(bar->m_hWnd, SW_HIDE);
        ::SetParent(bar->m_hWnd, m_hWnd);
        mini->RemoveControlBar(bar);
        bar->RecalcFrame();
    }
    Erase(m_docked, bar);
    bar->m_bAutoHide = FALSE;
    if (m_pSlidOut == bar)
        m_pSlidOut = nullptr;
}

// A group left with one pane gives that pane the group's place.
void CBCGPFrameWnd::DissolveTabGroup(CBCGPTabbedControlBar* group)
{
    CBCGPDockingControlBar* last = group->GetTab(0);
    if (last) {
        group->RemoveTab(last);
        last->m_dwCurrentAlignment = group->m_dwCurrentAlignment;
        last->m_nDockedSize = group->m_nDockedSize;
        last->m_nLastPercent = group->m_nLastPercent;
        last->m_bAutoHide = group->m_bAutoHide;
        const auto it = std::find(m_docked.begin(), m_docked.end(), group);
        if (it != m_docked.end())
            *it = last;
    }
    Erase(m_docked, group);
    RemoveControlBarFromDockManager(group);
    group->DestroyWindow(); // the group deletes itself
    RecalcLayout();
}

BOOL CBCGPFrameWnd::DockControlBar(CBCGPDockingControlBar* bar, DWORD side)
{
    if (!bar || !bar->m_hWnd)
        return FALSE;
    if (side == 0)
        side = bar->m_dwCurrentAlignment;
    if (!(side & m_dwDockAlignment) || !(side & bar->m_dwEnabledAlignment) ||
        std::find(std::begin(kSides), std::end(kSides), side) == std::end(kSides))
        return FALSE;
    AddControlBarToDockManager(bar);
    Undock(bar);
    if (::GetParent(bar->m_hWnd) != m_hWnd)
        ::SetParent(bar->m_hWnd, m_hWnd);
    bar->m_dwCurrentAlignment = side;
    m_docked.push_back(bar);
    bar->RecalcFrame();
    if (bar->m_bShown)
        ::ShowWindow(bar->m_hWnd, SW_SHOWNA);
    RecalcLayout();
    return TRUE;
}

BOOL CBCGPFrameWnd::FloatControlBar(CBCGPDockingControlBar* bar, const RECT& rect, CBCGPMiniFrameWnd* into)
{
    if (!bar || !bar->m_hWnd || !bar->CanFloat() || (into && bar->m_pMiniFrame == into))
        return FALSE;
    // The mini frame must be able to take the pane before the pane leaves
    // its place, so a refusal leaves the layout as it was.
    std::unique_ptr<CBCGPMiniFrameWnd> made;
    if (into && !into->CanAddControlBar())
        return FALSE;
    if (!into) {
        if (bar->m_dwBarStyle & CBRS_FLOAT_MULTI)
            made = std::make_unique<CBCGPMultiMiniFrameWnd>();
        else
            made = std::make_unique<CBCGPMiniFrameWnd>();
        if (!made->Create(this, rect))
            return FALSE;
    }
    CBCGPMiniFrameWnd* mini = into ? into : made.release(); // a made mini frame deletes itself
    AddControlBarToDockManager(bar);
    Undock(bar);
    mini->AddControlBar(bar);
    if (!into)
        bar->m_rectFloat = rect;
    if (bar->m_bShown)
        ::ShowWindow(mini->m_hWnd, SW_SHOWNA);
    RecalcLayout();
    return TRUE;
}

CBCGPTabbedControlBar* CBCGPFrameWnd::AttachToTabWnd(CBCGPDockingControlBar* bar, CBCGPDockingControlBar* target)
{
    if (!bar || !target || bar == target || !bar->m_hWnd || !target->m_hWnd)
        return nullptr;
    if (target->m_pTabbedBar)
        target = target->m_pTabbedBar;
    auto* group = dynamic_cast<CBCGPTabbedControlBar*>(target);
    Undock(bar);
    if (!group) {
        group = new CBCGPTabbedControlBar;
        const DWORD side = target->m_dwCurrentAlignment;
        if (!group->Create(target->GetWindowTextString(), this, RECT{0, 0, 0, 0}, TRUE, 0,
                           WS_CHILD | WS_VISIBLE | side, target->m_dwTabbedStyle, target->m_dwControlBarStyle)) {
            delete group;
            return nullptr;
        }
        group->m_nDockedSize = target->m_nDockedSize;
        group->m_nLastPercent = target->m_nLastPercent;
        group->m_bAutoHide = target->m_bAutoHide;
        const auto it = std::find(m_docked.begin(), m_docked.end(), target);
        if (it != m_docked.end())
            *it = group;
        else
            m_docked.push_back(group);
        target->m_bAutoHide = FALSE;
        group->AddTab(target);
    }
    group->AddTab(bar);
    RecalcLayout();
    return group;
}

BOOL CBCGPFrameWnd::SetAutoHideMode(CBCGPDockingControlBar* bar, BOOL autoHide)
{
    if (!bar || bar->m_pMiniFrame || bar->m_pTabbedBar)
        return FALSE;
    if (autoHide && (!bar->CanAutoHide() || !(bar->m_dwCurrentAlignment & m_dwAutoHideAlignment) ||
                     std::find(m_docked.begin(), m_docked.end(), bar) == m_docked.end()))
        return FALSE;
    bar->m_bAutoHide = autoHide;
    if (m_pSlidOut == bar)
        m_pSlidOut = nullptr;
    if (bar->m_bShown)
        ::ShowWindow(bar->m_hWnd, autoHide ? SW_HIDE : SW_SHOWNA);
    ::RedrawWindow(bar->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    RecalcLayout();
    return TRUE;
}

void CBCGPFrameWnd::SlideOut(CBCGPDockingControlBar* bar, BOOL show)
{
    if (!bar || !bar->m_bAutoHide)
        return;
    if (m_pSlidOut && m_pSlidOut != bar)
        ::ShowWindow(m_pSlidOut->m_hWnd, SW_HIDE);
    m_pSlidOut = show ? bar : nullptr;
    m_bSlidByHover = false;
    if (!show)
        ::ShowWindow(bar->m_hWnd, SW_HIDE);
    RecalcLayout();
}

void CBCGPFrameWnd::ShowControlBar(CBCGPDockingControlBar* bar, BOOL show, BOOL, BOOL activate)
{
    if (!bar || !bar->m_hWnd)
        return;
    bar->m_bShown = show;
    if (bar->m_pTabbedBar) {
        // A tab is shown by making it the active tab of its shown group.
        CBCGPTabbedControlBar* group = bar->m_pTabbedBar;
        if (show) {
            const auto& tabs = group->GetTabs();
            group->SetActiveTab(static_cast<int>(std::find(tabs.begin(), tabs.end(), bar) - tabs.begin()));
            ShowControlBar(group, TRUE, FALSE, activate);
        }
        return;
    }
    if (CBCGPMiniFrameWnd* mini = bar->m_pMiniFrame) {
        const bool any = std::any_of(mini->GetControlBars().begin(), mini->GetControlBars().end(),
                                     [](const CBCGPDockingControlBar* b) { return b->m_bShown; });
        ::ShowWindow(bar->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(mini->m_hWnd, any ? SW_SHOWNA : SW_HIDE);
        mini->RecalcLayout();
    } else if (!bar->m_bAutoHide) {
        ::ShowWindow(bar->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
    } else if (!show && m_pSlidOut == bar) {
        SlideOut(bar, FALSE);
    }
    if (show && activate)
        ::SetFocus(bar->m_hWnd);
    RecalcLayout();
}

void CBCGPFrameWnd::AdjustDockingLayout(RECT& remaining)
{
    // Layout keeps the splitters in the same order, so a drag stays on its
    // splitter while the panes move.
    m_splitters.clear();
    LayoutAutoHideStrips(remaining);
    // Sides are laid out in the order their first pane was docked: the
    // earliest side is outermost.
    std::vector<DWORD> order;
    for (CBCGPDockingControlBar* bar : m_docked)
        if (std::find(order.begin(), order.end(), bar->m_dwCurrentAlignment) == order.end())
            order.push_back(bar->m_dwCurrentAlignment);
    for (DWORD side : order)
        LayoutSide(side, remaining);
    PlaceSlidOut(remaining);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPFrameWnd::LayoutAutoHideStrips(RECT& remaining)
{
    m_autoHideButtons.clear();
    m_autoHideStrips.clear();
    for (DWORD side : kSides) {
        std::vector<CBCGPDockingControlBar*> hidden;
        for (CBCGPDockingControlBar* bar : m_docked)
            if (bar->m_bAutoHide && bar->m_bShown && bar->m_dwCurrentAlignment == side)
                hidden.push_back(bar);
        if (hidden.empty())
            continue;
        const RECT strip = CutBand(remaining, side, kAutoHideStrip);
        m_autoHideStrips.push_back(strip);
        LONG offset = IsVertical(side) ? strip.top + 2 : strip.left + 2;
        for (CBCGPDockingControlBar* bar : hidden) {
            const LONG length = 24 + 7 * bar->GetWindowTextLength();
            RECT button = IsVertical(side) ? RECT{strip.left + 2, offset, strip.right - 2, offset + length}
                                           : RECT{offset, strip.top + 2, offset + length, strip.bottom - 2};
            m_autoHideButtons.push_back({bar, button});
            offset += length + 4;
        }
    }
}

void CBCGPFrameWnd::LayoutSide(DWORD side, RECT& remaining)
{
    std::vector<CBCGPDockingControlBar*> bars;
    for (CBCGPDockingControlBar* bar : m_docked)
        if (bar->m_dwCurrentAlignment == side && !bar->m_bAutoHide && bar->m_bShown)
            bars.push_back(bar);
    if (bars.empty())
        return;
    const LONG room = IsVertical(side) ? remaining.right - remaining.left : remaining.bottom - remaining.top;
    LONG thickness = 0;
    for (CBCGPDockingControlBar* bar : bars)
        thickness = std::max<LONG>(thickness, bar->m_nDockedSize);
    thickness = std::max<LONG>(0, std::min(thickness, room - kSplitter));
    RECT band = CutBand(remaining, side, thickness);
    m_splitters.push_back(Splitter{CutBand(remaining, side, kSplitter), side, bars.front(), nullptr});
    // Along the band the panes share its length by their last percent.
    int total = 0;
    for (CBCGPDockingControlBar* bar : bars)
        total += bar->m_nLastPercent;
    const LONG length = IsVertical(side) ? band.bottom - band.top : band.right - band.left;
    const LONG usable = std::max<LONG>(0, length - kSplitter * static_cast<LONG>(bars.size() - 1));
    LONG start = IsVertical(side) ? band.top : band.left;
    for (size_t i = 0; i < bars.size(); ++i) {
        const LONG end = IsVertical(side) ? band.bottom : band.right;
        const LONG part = i + 1 == bars.size() ? end - start : usable * bars[i]->m_nLastPercent / std::max(total, 1);
        const RECT r = IsVertical(side) ? RECT{band.left, start, band.right, start + part}
                                        : RECT{start, band.top, start + part, band.bottom};
        ::MoveWindow(bars[i]->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        start += part;
        if (i + 1 < bars.size()) {
            m_splitters.push_back(Splitter{IsVertical(side) ? RECT{band.left, start, band.right, start + kSplitter}
                                                            : RECT{start, band.top, start + kSplitter, band.bottom},
                                           side, bars[i], bars[i + 1]});
            start += kSplitter;
        }
    }
}

void CBCGPFrameWnd::PlaceSlidOut(const RECT& view)
{
    CBCGPDockingControlBar* bar = m_pSlidOut;
    if (!bar)
        return;
    // Over the view, against the strip it came from.
    RECT area = view;
    const LONG room = IsVertical(bar->m_dwCurrentAlignment) ? view.right - view.left : view.bottom - view.top;
    const RECT r = CutBand(area, bar->m_dwCurrentAlignment, std::min<LONG>(bar->m_nDockedSize, room));
    ::SetWindowPos(bar->m_hWnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
}

void CBCGPFrameWnd::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPFrameWnd::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

void CBCGPFrameWnd::Render(CDC* target)
{
    CDC& dc = *target;
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    for (const Splitter& splitter : m_splitters)
        manager->PaintSplitter(&dc, this, splitter.rect, FALSE);
    for (const RECT& strip : m_autoHideStrips)
        manager->PaintBarBackground(&dc, this, strip, strip);
    HGDIOBJ oldFont = dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    for (const AutoHideButton& button : m_autoHideButtons) {
        manager->PaintAutoHideButton(&dc, button.rect, button.bar);
        manager->PaintAutoHideButtonBorder(&dc, button.rect, button.bar);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(manager->AutoHideButtonTextColor(button.bar));
        RECT text = button.rect;
        const CString title = button.bar->GetWindowTextString();
        dc.DrawText(title, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CBCGPFrameWnd::OnLButtonDown(UINT, POINT point)
{
    if (m_bCustomCaption && point.y < 0) {
        OnCaptionButtonDown(point);
        return;
    }
    for (size_t i = 0; i < m_splitters.size(); ++i) {
        const Splitter& splitter = m_splitters[i];
        if (!::PtInRect(&splitter.rect, point))
            continue;
        m_iDragSplitter = static_cast<int>(i);
        m_ptDragStart = point;
        m_nDragThickness = 0;
        for (const CBCGPDockingControlBar* bar : m_docked)
            if (bar->m_dwCurrentAlignment == splitter.side && !bar->m_bAutoHide)
                m_nDragThickness = std::max(m_nDragThickness, bar->m_nDockedSize);
        if (splitter.after) {
            RECT before{}, after{};
            splitter.before->GetWindowRect(&before);
            splitter.after->GetWindowRect(&after);
            const bool vertical = IsVertical(splitter.side);
            m_nDragBeforeLength = vertical ? before.bottom - before.top : before.right - before.left;
            m_nDragPairLength = m_nDragBeforeLength + (vertical ? after.bottom - after.top : after.right - after.left);
        }
        ::SetCapture(m_hWnd);
        return;
    }
    for (const AutoHideButton& button : m_autoHideButtons)
        if (::PtInRect(&button.rect, point)) {
            SlideOut(button.bar, m_pSlidOut != button.bar);
            return;
        }
    if (m_pSlidOut)
        SlideOut(m_pSlidOut, FALSE);
}

void CBCGPFrameWnd::OnMouseMove(UINT, POINT point)
{
    if (m_bMovingByCaption || m_iPressedCaptionButton >= 0) {
        OnCaptionMouseMove(point);
        return;
    }
    if (m_iDragSplitter >= 0 && ::GetCapture() == m_hWnd) {
        DragSplitter(point);
        return;
    }
    CBCGPDockingControlBar* under = AutoHideButtonAt(point);
    if (!under || under == m_pSlidOut) {
        m_pHoverBar = nullptr;
        return;
    }
    if (under != m_pHoverBar) {
        m_pHoverBar = under;
        m_dwHoverStart = ::GetTickCount();
    }
    SetTimer(kAutoHideTimer, kAutoHideTick);
}

CBCGPDockingControlBar* CBCGPFrameWnd::AutoHideButtonAt(POINT client) const
{
    for (const AutoHideButton& button : m_autoHideButtons)
        if (::PtInRect(&button.rect, client))
            return button.bar;
    return nullptr;
}

bool CBCGPFrameWnd::HoldsSlidOutPane(POINT client) const
{
    if (!m_pSlidOut || !m_pSlidOut->m_hWnd)
        return false;
    const HWND focus = ::GetFocus();
    if (focus && (focus == m_pSlidOut->m_hWnd || ::IsChild(m_pSlidOut->m_hWnd, focus)))
        return true;
    if (AutoHideButtonAt(client) == m_pSlidOut)
        return true;
    RECT pane{};
    m_pSlidOut->GetWindowRect(&pane);
    POINT screen = client;
    ClientToScreen(&screen);
    return ::PtInRect(&pane, screen) != FALSE;
}

void CBCGPFrameWnd::OnTimer(UINT_PTR id)
{
    if (id != kAutoHideTimer) {
        Default();
        return;
    }
    POINT pointer{};
    ::GetCursorPos(&pointer);
    ScreenToClient(&pointer);
    if (m_pHoverBar) {
        if (AutoHideButtonAt(pointer) != m_pHoverBar) {
            m_pHoverBar = nullptr;
        } else if (::GetTickCount() - m_dwHoverStart >= kAutoHideHoverDelay) {
            CBCGPDockingControlBar* bar = m_pHoverBar;
            m_pHoverBar = nullptr;
            SlideOut(bar, TRUE);
            m_bSlidByHover = m_pSlidOut == bar;
        }
    } else if (m_pSlidOut && m_bSlidByHover && !HoldsSlidOutPane(pointer)) {
        SlideOut(m_pSlidOut, FALSE);
    }
    if (!m_pHoverBar && !(m_pSlidOut && m_bSlidByHover))
        KillTimer(kAutoHideTimer);
}

void CBCGPFrameWnd::OnLButtonUp(UINT, POINT point)
{
    if (OnCaptionButtonUp(point))
        return;
    if (m_iDragSplitter < 0)
        return;
    DragSplitter(point);
    m_iDragSplitter = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CBCGPFrameWnd::DragSplitter(POINT point)
{
    if (m_iDragSplitter < 0 || static_cast<size_t>(m_iDragSplitter) >= m_splitters.size())
        return;
    const Splitter splitter = m_splitters[static_cast<size_t>(m_iDragSplitter)];
    const bool vertical = IsVertical(splitter.side);
    if (!splitter.after) {
        // Across the side: towards the view makes the side thicker.
        const LONG moved = vertical ? point.x - m_ptDragStart.x : point.y - m_ptDragStart.y;
        const bool farSide = splitter.side == CBRS_ALIGN_RIGHT || splitter.side == CBRS_ALIGN_BOTTOM;
        const int thickness = std::max(8, m_nDragThickness + static_cast<int>(farSide ? -moved : moved));
        for (CBCGPDockingControlBar* bar : m_docked)
            if (bar->m_dwCurrentAlignment == splitter.side)
                bar->SetDockedSize(thickness);
    } else {
        // Along the side: the two panes trade length; every pane of the
        // side then takes the share, in percent, of the length it has.
        const LONG moved = vertical ? point.y - m_ptDragStart.y : point.x - m_ptDragStart.x;
        const LONG before = std::clamp<LONG>(m_nDragBeforeLength + moved, 1, std::max<LONG>(1, m_nDragPairLength - 1));
        std::vector<std::pair<CBCGPDockingControlBar*, LONG>> lengths;
        LONG total = 0;
        for (CBCGPDockingControlBar* bar : m_docked) {
            if (bar->m_dwCurrentAlignment != splitter.side || bar->m_bAutoHide || !bar->m_bShown)
                continue;
            RECT r{};
            bar->GetWindowRect(&r);
            LONG length = vertical ? r.bottom - r.top : r.right - r.left;
            if (bar == splitter.before)
                length = before;
            else if (bar == splitter.after)
                length = m_nDragPairLength - before;
            lengths.emplace_back(bar, length);
            total += length;
        }
        for (auto& [bar, length] : lengths)
            bar->SetLastPercentInContainer(total > 0 ? static_cast<int>((100 * length + total / 2) / total) : 100);
    }
    RecalcLayout();
}

CBCGPDockingControlBar::State CBCGPFrameWnd::CurrentState(const CBCGPDockingControlBar* bar) const
{
    CBCGPDockingControlBar::State s;
    if (!bar)
        return s;
    const CBCGPDockingControlBar* placed = bar->m_pTabbedBar ? bar->m_pTabbedBar : bar;
    s.alignment = placed->m_dwCurrentAlignment;
    s.dockedSize = std::max(1, placed->m_nDockedSize);
    s.lastPercent = placed->m_nLastPercent;
    s.autoHide = placed->m_bAutoHide;
    s.floating = bar->m_pMiniFrame != nullptr;
    s.floatRect = bar->m_rectFloat;
    if (bar->m_pMiniFrame)
        bar->m_pMiniFrame->GetWindowRect(&s.floatRect);
    s.visible = bar->m_bShown;
    if (bar->m_pTabbedBar && bar->m_pTabbedBar->GetTab(0))
        s.tabGroup = static_cast<UINT>(bar->m_pTabbedBar->GetTab(0)->GetDlgCtrlID());
    // The order in which a restore re-creates the layout: docked panes and
    // tab groups outermost first, each group's tabs in tab order, then the
    // floating panes.
    int order = 0;
    for (const CBCGPDockingControlBar* docked : m_docked) {
        if (auto* group = dynamic_cast<const CBCGPTabbedControlBar*>(docked)) {
            for (const CBCGPDockingControlBar* tab : group->GetTabs()) {
                if (tab == bar)
                    s.dockOrder = order;
                ++order;
            }
        } else {
            if (docked == bar)
                s.dockOrder = order;
            ++order;
        }
    }
    if (bar->m_pMiniFrame)
        for (const CBCGPDockingControlBar* pane : m_panes) {
            if (pane == bar)
                s.dockOrder = order;
            ++order;
        }
    return s;
}

BOOL CBCGPFrameWnd::SaveDockingState(LPCWSTR profileName)
{
    BOOL all = TRUE;
    for (CBCGPDockingControlBar* bar : m_panes)
        if (!dynamic_cast<CBCGPTabbedControlBar*>(bar) && !bar->SaveState(profileName))
            all = FALSE;
    return all;
}

BOOL CBCGPFrameWnd::LoadDockingState(LPCWSTR profileName)
{
    std::vector<CBCGPDockingControlBar*> panes;
    for (CBCGPDockingControlBar* bar : m_panes)
        if (!dynamic_cast<CBCGPTabbedControlBar*>(bar))
            panes.push_back(bar);
    bool usable = !panes.empty();
    for (CBCGPDockingControlBar* bar : panes)
        usable = bar->LoadState(profileName) && usable;
    // A tab group must be led by a pane of this frame that comes first.
    std::map<UINT, const CBCGPDockingControlBar::State*> byId;
    for (CBCGPDockingControlBar* bar : panes)
        byId[static_cast<UINT>(bar->GetDlgCtrlID())] = &bar->GetLoadedState();
    for (CBCGPDockingControlBar* bar : panes) {
        if (!usable)
            break;
        const auto& s = bar->GetLoadedState();
        if (s.tabGroup == 0 || s.tabGroup == static_cast<UINT>(bar->GetDlgCtrlID()))
            continue;
        const auto leader = byId.find(s.tabGroup);
        usable = leader != byId.end() && leader->second->dockOrder < s.dockOrder && !s.floating &&
                 !leader->second->floating;
    }
    if (!usable) {
        for (CBCGPDockingControlBar* bar : panes)
            bar->ForgetLoadedState();
        return FALSE;
    }
    std::stable_sort(panes.begin(), panes.end(), [](const CBCGPDockingControlBar* a, const CBCGPDockingControlBar* b) {
        return a->GetLoadedState().dockOrder < b->GetLoadedState().dockOrder;
    });
    for (CBCGPDockingControlBar* bar : panes)
        Undock(bar);
    for (CBCGPDockingControlBar* bar : panes)
        ApplyState(bar, bar->GetLoadedState());
    for (CBCGPDockingControlBar* bar : panes)
        bar->ForgetLoadedState();
    RecalcLayout();
    return TRUE;
}

void CBCGPFrameWnd::ApplyState(CBCGPDockingControlBar* bar, const CBCGPDockingControlBar::State& s)
{
    bar->m_nDockedSize = s.dockedSize;
    bar->m_nLastPercent = s.lastPercent;
    bar->m_rectFloat = s.floatRect;
    bar->m_bShown = s.visible;
    if (s.floating) {
        FloatControlBar(bar, s.floatRect);
    } else if (s.tabGroup != 0 && s.tabGroup != static_cast<UINT>(bar->GetDlgCtrlID())) {
        AttachToTabWnd(bar, FindControlBar(s.tabGroup));
    } else {
        if (!DockControlBar(bar, s.alignment))
            DockControlBar(bar);
        if (s.autoHide)
            SetAutoHideMode(bar, TRUE);
    }
    ShowControlBar(bar, s.visible, FALSE, FALSE);
}

int CBCGPFrameWnd::OnCreate(CREATESTRUCTW* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    UpdateCaptionMode();
    return 0;
}

LRESULT CBCGPFrameWnd::OnChangeVisualManager(WPARAM, LPARAM)
{
    UpdateCaptionMode();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    return 0;
}

void CBCGPFrameWnd::UpdateCaptionMode()
{
    const BOOL own = CBCGPVisualManager::GetInstance()->IsOwnerDrawCaption() && !(GetStyle() & WS_CHILD);
    if (own == m_bCustomCaption)
        return;
    m_bCustomCaption = own;
    m_captionButtons.clear();
    if (own) {
        for (UINT hit : {static_cast<UINT>(HTCLOSE), static_cast<UINT>(HTMAXBUTTON), static_cast<UINT>(HTMINBUTTON)})
            m_captionButtons.emplace_back(hit);
        m_captionButtons[1].m_bHidden = !(GetStyle() & WS_MAXIMIZEBOX);
        m_captionButtons[2].m_bHidden = !(GetStyle() & WS_MINIMIZEBOX);
        // Without a system caption the frame is a frameless top-level
        // window; its caption lies in the non-client area drawn here.
        ModifyStyle(WS_CAPTION, WS_POPUP);
    } else {
        ModifyStyle(WS_POPUP, WS_CAPTION);
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutCaptionButtons();
}

int CBCGPFrameWnd::BorderWidth() const { return ::IsZoomed(m_hWnd) ? 0 : kFrameBorder; }

LRESULT CBCGPFrameWnd::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    if (!m_bCustomCaption)
        return Default();
    if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
        const int border = BorderWidth();
        rect->left += border;
        rect->right = std::max(rect->left, rect->right - border);
        rect->top += border + kCaptionHeight;
        rect->bottom = std::max(rect->top, rect->bottom - border);
    }
    return 0;
}

void CBCGPFrameWnd::LayoutCaptionButtons()
{
    RECT window{};
    GetWindowRect(&window);
    const int border = BorderWidth();
    LONG right = window.right - window.left - border - 2;
    const LONG top = border + (kCaptionHeight - 18) / 2;
    for (CBCGPFrameCaptionButton& button : m_captionButtons) {
        if (button.m_bHidden) {
            button.m_rect = RECT{};
            continue;
        }
        button.m_rect = RECT{right - 24, top, right, top + 18};
        right -= 26;
    }
}

LRESULT CBCGPFrameWnd::OnNcPaint(WPARAM, LPARAM)
{
    if (!m_bCustomCaption)
        return Default();
    LayoutCaptionButtons();
    RECT window{};
    GetWindowRect(&window);
    CWindowDC dc(this);
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    const BOOL active = ::GetActiveWindow() == m_hWnd;
    const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
    const int border = BorderWidth();
    if (border > 0)
        manager->PaintFrameBorder(&dc, this, whole, active);
    const RECT caption{border, border, whole.right - border, border + kCaptionHeight};
    manager->PaintFrameCaption(&dc, caption, GetWindowTextString(), active);
    const BOOL zoomed = ::IsZoomed(m_hWnd);
    for (const CBCGPFrameCaptionButton& button : m_captionButtons) {
        if (button.m_bHidden)
            continue;
        UINT state = CBCGPVisualManager::ButtonNormal;
        if (!button.m_bEnabled)
            state |= CBCGPVisualManager::ButtonDisabled;
        if (button.m_bFocused)
            state |= CBCGPVisualManager::ButtonHighlighted;
        if (button.m_bPushed)
            state |= CBCGPVisualManager::ButtonPressed;
        manager->PaintCaptionButton(&dc, this, button.m_rect, button.GetSysCommand(zoomed), state, active);
    }
    return 0;
}

POINT CBCGPFrameWnd::ToWindow(POINT client) const
{
    return POINT{client.x + BorderWidth(), client.y + BorderWidth() + kCaptionHeight};
}

BOOL CBCGPFrameWnd::OnCaptionButtonDown(POINT point)
{
    const POINT at = ToWindow(point);
    for (size_t i = 0; i < m_captionButtons.size(); ++i) {
        CBCGPFrameCaptionButton& button = m_captionButtons[i];
        if (button.m_bHidden || !button.m_bEnabled || !::PtInRect(&button.m_rect, at))
            continue;
        button.m_bPushed = button.m_bFocused = TRUE;
        m_iPressedCaptionButton = static_cast<int>(i);
        ::SetCapture(m_hWnd);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return TRUE;
    }
    // Elsewhere on the caption: the frame follows the pointer.
    if (::IsZoomed(m_hWnd))
        return TRUE;
    POINT screen = point;
    ClientToScreen(&screen);
    RECT window{};
    GetWindowRect(&window);
    m_ptCaptionGrasp = POINT{screen.x - window.left, screen.y - window.top};
    m_bMovingByCaption = TRUE;
    ::SetCapture(m_hWnd);
    return TRUE;
}

void CBCGPFrameWnd::OnCaptionMouseMove(POINT point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    if (m_bMovingByCaption) {
        ::SetWindowPos(m_hWnd, nullptr, screen.x - m_ptCaptionGrasp.x, screen.y - m_ptCaptionGrasp.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // A pressed button looks pressed only while the pointer is on it.
    CBCGPFrameCaptionButton& button = m_captionButtons[static_cast<size_t>(m_iPressedCaptionButton)];
    const BOOL on = ::PtInRect(&button.m_rect, ToWindow(point));
    if (on != button.m_bPushed) {
        button.m_bPushed = button.m_bFocused = on;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

BOOL CBCGPFrameWnd::OnCaptionButtonUp(POINT point)
{
    if (!m_bMovingByCaption && m_iPressedCaptionButton < 0)
        return FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bMovingByCaption) {
        OnCaptionMouseMove(point);
        m_bMovingByCaption = FALSE;
        return TRUE;
    }
    CBCGPFrameCaptionButton& button = m_captionButtons[static_cast<size_t>(m_iPressedCaptionButton)];
    m_iPressedCaptionButton = -1;
    const BOOL chosen = ::PtInRect(&button.m_rect, ToWindow(point));
    button.m_bPushed = button.m_bFocused = FALSE;
    const UINT command = button.GetSysCommand(::IsZoomed(m_hWnd));
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    if (!chosen || !command)
        return TRUE;
    // Closing may delete this frame: nothing of it is used afterwards.
    if (command == SC_CLOSE)
        SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    else
        ShowWindow(command == SC_MAXIMIZE ? SW_MAXIMIZE : command == SC_MINIMIZE ? SW_MINIMIZE : SW_RESTORE);
    return TRUE;
}

void CBCGPFrameWnd::OnLButtonDblClk(UINT, POINT point)
{
    if (!m_bCustomCaption || point.y >= 0 || !(GetStyle() & WS_MAXIMIZEBOX))
        return;
    ShowWindow(::IsZoomed(m_hWnd) ? SW_RESTORE : SW_MAXIMIZE);
}

BOOL CBCGPFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (!msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return CFrameWnd::PreTranslateMessage(msg);
    CBCGPMenuBar* menuBar = CBCGPMenuBar::FindFrameMenuBar(this);
    const HWND menuBarWindow = menuBar ? menuBar->m_hWnd : nullptr;
    if (CFrameWnd::PreTranslateMessage(msg)) {
        // The command may have closed the frame and its bars.
        if (menuBarWindow && ::IsWindow(menuBarWindow))
            menuBar->CancelAltPress();
        return TRUE;
    }
    return menuBar ? menuBar->TranslateMenuKey(msg) : FALSE;
}
