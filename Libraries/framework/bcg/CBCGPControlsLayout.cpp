#include "framework/bcg/CBCGPControlsLayout.h"

#include "framework/afx/CWnd.h"
#include "framework/user/Window.h"

IMPLEMENT_DYNAMIC(CBCGPControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CBCGPStaticLayout, CBCGPControlsLayout)

namespace {

SIZE ClientSize(HWND hwnd)
{
    RECT r{};
    ::GetClientRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

bool ValidPercent(SIZE p)
{
    return p.cx >= 0 && p.cx <= 100 && p.cy >= 0 && p.cy <= 100;
}

} // namespace

BOOL CBCGPStaticLayout::AddAnchor(UINT id, XMoveType move, XSizeType size, SIZE movePercent, SIZE sizePercent)
{
    if (!m_pContainer)
        return FALSE;
    return AddAnchor(::GetDlgItem(m_pContainer->m_hWnd, static_cast<int>(id)), move, size, movePercent, sizePercent);
}

BOOL CBCGPStaticLayout::AddAnchor(HWND control, XMoveType move, XSizeType size, SIZE movePercent, SIZE sizePercent)
{
    if (!m_pContainer || !control || ::GetParent(control) != m_pContainer->m_hWnd || !ValidPercent(movePercent) ||
        !ValidPercent(sizePercent))
        return FALSE;
    RECT r{};
    ::GetWindowRect(control, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::MapWindowPoints(nullptr, m_pContainer->m_hWnd, corners, 2);
    const Anchor anchor{control, move, size, movePercent, sizePercent,
                        RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, ClientSize(m_pContainer->m_hWnd)};
    for (Anchor& existing : m_anchors)
        if (existing.control == control) {
            existing = anchor;
            return TRUE;
        }
    m_anchors.push_back(anchor);
    return TRUE;
}

void CBCGPStaticLayout::AdjustLayout()
{
    if (!m_pContainer || !::IsWindow(m_pContainer->m_hWnd))
        return;
    const SIZE client = ClientSize(m_pContainer->m_hWnd);
    for (const Anchor& a : m_anchors) {
        if (!::IsWindow(a.control))
            continue;
        const long long dx = client.cx - a.initialClient.cx, dy = client.cy - a.initialClient.cy;
        const bool moveH = a.move == e_MoveTypeHorz || a.move == e_MoveTypeBoth;
        const bool moveV = a.move == e_MoveTypeVert || a.move == e_MoveTypeBoth;
        const bool sizeH = a.size == e_SizeTypeHorz || a.size == e_SizeTypeBoth;
        const bool sizeV = a.size == e_SizeTypeVert || a.size == e_SizeTypeBoth;
        const int offsetX = moveH ? static_cast<int>(dx * a.movePercent.cx / 100) : 0;
        const int offsetY = moveV ? static_cast<int>(dy * a.movePercent.cy / 100) : 0;
        // A control never shrinks below nothing.
        const int width = std::max(0, static_cast<int>(a.initial.right - a.initial.left + (sizeH ? dx * a.sizePercent.cx / 100 : 0)));
        const int height = std::max(0, static_cast<int>(a.initial.bottom - a.initial.top + (sizeV ? dy * a.sizePercent.cy / 100 : 0)));
        ::SetWindowPos(a.control, nullptr, a.initial.left + offsetX, a.initial.top + offsetY, width, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
