#include "framework/bcg/CBCGPSmartDockingManager.h"

#include "framework/bcg/BCGPControlBarStyles.h"
#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/win/RectFunctions.h"

IMPLEMENT_DYNAMIC(CBCGPSmartDockingMarker, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPSmartDockingMarker, CBCGPWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CBCGPSmartDockingMarker::Create(CWnd* owner, const RECT& screen)
{
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(L"BCGPSmartDockingMarker", 0), L"",
                    WS_POPUP | WS_VISIBLE, screen.left, screen.top, screen.right - screen.left,
                    screen.bottom - screen.top, owner ? owner->m_hWnd : nullptr, nullptr);
}

void CBCGPSmartDockingMarker::Highlight(BOOL on)
{
    if (m_bHighlighted == on)
        return;
    m_bHighlighted = on;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPSmartDockingMarker::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    CBCGPVisualManager::GetInstance()->PaintSmartDockingMarker(&dc, client, m_dwSide, m_bHighlighted);
}

CBCGPSmartDockingManager::~CBCGPSmartDockingManager() { Hide(); }

void CBCGPSmartDockingManager::Show()
{
    Hide();
    if (!m_pFrame || !m_pFrame->m_hWnd)
        return;
    RECT client{};
    m_pFrame->GetClientRect(&client);
    POINT origin{0, 0};
    m_pFrame->ClientToScreen(&origin);
    const LONG cx = origin.x + (client.right - client.left) / 2, cy = origin.y + (client.bottom - client.top) / 2;
    const LONG m = kMarkerSize, gap = 8;
    const struct {
        DWORD side;
        RECT rect;
    } places[] = {
        {CBRS_ALIGN_LEFT, RECT{origin.x + gap, cy - m / 2, origin.x + gap + m, cy + m / 2}},
        {CBRS_ALIGN_TOP, RECT{cx - m / 2, origin.y + gap, cx + m / 2, origin.y + gap + m}},
        {CBRS_ALIGN_RIGHT, RECT{origin.x + client.right - gap - m, cy - m / 2, origin.x + client.right - gap, cy + m / 2}},
        {CBRS_ALIGN_BOTTOM, RECT{cx - m / 2, origin.y + client.bottom - gap - m, cx + m / 2, origin.y + client.bottom - gap}},
    };
    for (const auto& place : places) {
        if (!m_pFrame->CanDockOn(place.side))
            continue;
        auto marker = std::make_unique<CBCGPSmartDockingMarker>(place.side);
        if (marker->Create(m_pFrame, place.rect))
            m_markers.push_back(std::move(marker));
    }
}

void CBCGPSmartDockingManager::Hide()
{
    for (auto& marker : m_markers)
        if (marker->m_hWnd)
            marker->DestroyWindow();
    m_markers.clear();
}

DWORD CBCGPSmartDockingManager::OnMouseMove(POINT screen)
{
    DWORD side = 0;
    for (auto& marker : m_markers) {
        RECT r{};
        marker->GetWindowRect(&r);
        const BOOL over = ::PtInRect(&r, screen);
        marker->Highlight(over);
        if (over)
            side = marker->GetSide();
    }
    return side;
}
