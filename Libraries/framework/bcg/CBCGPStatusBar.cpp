#include "framework/bcg/CBCGPStatusBar.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/BCGPControlPaint.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPStatusBar, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPStatusBar, CBCGPWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kIconSize = 16;
// Timer ids of animated panes: this base plus the pane index.
constexpr UINT_PTR kAnimationTimer = 0xBC00;

class CStatusCmdUI : public CCmdUI {
public:
    CBCGPStatusBar* bar = nullptr;
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        UINT id = 0, style = 0;
        int width = 0;
        bar->GetPaneInfo(static_cast<int>(m_nIndex), id, style, width);
        bar->SetPaneInfo(static_cast<int>(m_nIndex), id, on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED), width);
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR text) override { bar->SetPaneText(static_cast<int>(m_nIndex), text); }
};

} // namespace

CBCGPStatusBar::~CBCGPStatusBar() = default;

BOOL CBCGPStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    const DWORD windowStyle = (style & 0xFFFF0000u) | WS_CHILD;
    return CWnd::Create(AfxRegisterWndClass(L"BCGPStatusBar", 0), L"", windowStyle, RECT{0, 0, 100, GetBarHeight()},
                        parent, id);
}

int CBCGPStatusBar::GetBarHeight() const
{
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return std::max<int>(kIconSize, metrics.tmHeight) + 6;
}

BOOL CBCGPStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    for (int i = 0; i < GetCount(); ++i)
        SetPaneAnimation(i, nullptr, 0, FALSE);
    m_panes.assign(static_cast<size_t>(count), Pane{});
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < count; ++i) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR)
            pane.text = LoadResourceString(pane.id).c_str();
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, pane.text, pane.text.GetLength(), &extent);
        pane.width = static_cast<int>(extent.cx) + 8;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    if (!m_panes.empty())
        m_panes.front().style |= SBPS_STRETCH;
    RecalcPanes();
    return TRUE;
}

int CBCGPStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == id)
            return i;
    return -1;
}

void CBCGPStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(width, 0);
    RecalcPanes();
}

void CBCGPStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount())
        return;
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

BOOL CBCGPStatusBar::SetPaneText(int index, LPCWSTR text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    const CString value = text ? text : L"";
    if (pane.text == value)
        return TRUE;
    pane.text = value;
    if (update)
        InvalidatePane(index);
    return TRUE;
}

CString CBCGPStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

void CBCGPStatusBar::SetPaneIcon(int index, HICON icon, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return;
    m_panes[static_cast<size_t>(index)].icon = icon;
    RecalcPanes();
    if (update)
        InvalidatePane(index);
}

void CBCGPStatusBar::SetPaneAnimation(int index, HIMAGELIST list, UINT elapseMs, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    if (pane.timer && m_hWnd)
        KillTimer(pane.timer);
    pane.timer = 0;
    pane.animation = list;
    pane.frame = 0;
    if (list && m_hWnd && ::ImageList_GetImageCount(list) > 0)
        pane.timer = SetTimer(kAnimationTimer + static_cast<UINT_PTR>(index), std::max<UINT>(elapseMs, 10));
    RecalcPanes();
    if (update)
        InvalidatePane(index);
}

int CBCGPStatusBar::GetAnimationFrame(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].frame : -1;
}

void CBCGPStatusBar::OnTimer(UINT_PTR id)
{
    const auto index = static_cast<int>(id - kAnimationTimer);
    if (id < kAnimationTimer || index >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    const int frames = pane.animation ? ::ImageList_GetImageCount(pane.animation) : 0;
    if (frames <= 0)
        return;
    pane.frame = (pane.frame + 1) % frames;
    InvalidatePane(index);
}

void CBCGPStatusBar::OnDestroy()
{
    for (Pane& pane : m_panes)
        if (pane.timer)
            KillTimer(pane.timer);
    Default();
}

void CBCGPStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (rect)
        *rect = index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].rect : RECT{};
}

void CBCGPStatusBar::InvalidatePane(int index)
{
    if (m_hWnd && index >= 0 && index < GetCount())
        ::InvalidateRect(m_hWnd, &m_panes[static_cast<size_t>(index)].rect, TRUE);
}

// Fixed panes keep their widths (plus room for an icon or animation) from
// the right; stretching panes share what is left.
void CBCGPStatusBar::RecalcPanes()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    auto fullWidth = [](const Pane& pane) {
        int width = pane.width;
        if (pane.icon || pane.animation)
            width += kIconSize + 4;
        return width;
    };
    LONG fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH)
            ++stretching;
        else
            fixed += fullWidth(pane);
    }
    const LONG spare = std::max<LONG>(0, client.right - client.left - fixed);
    LONG x = client.left;
    for (Pane& pane : m_panes) {
        const LONG width = (pane.style & SBPS_STRETCH) ? spare / std::max(stretching, 1) : fullWidth(pane);
        pane.rect = RECT{x, client.top, x + width, client.bottom};
        x += width;
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPStatusBar::OnSize(UINT, int, int) { RecalcPanes(); }

LRESULT CBCGPStatusBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout)
        return FALSE;
    RECT& area = layout->rect;
    const LONG height = std::min<LONG>(GetBarHeight(), std::max<LONG>(0, area.bottom - area.top));
    ::MoveWindow(m_hWnd, area.left, area.bottom - height, area.right - area.left, height, TRUE);
    area.bottom -= height;
    return TRUE;
}

LRESULT CBCGPStatusBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    CWnd* target = GetParentFrame();
    if (!target)
        return 0;
    const HWND self = m_hWnd;
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[static_cast<size_t>(i)].id;
        if (id == ID_SEPARATOR)
            continue;
        CStatusCmdUI state;
        state.bar = this;
        state.m_nID = id;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(GetCount());
        state.m_pOther = this;
        // Indicators without handlers keep their text.
        state.DoUpdate(target, FALSE);
        if (!::IsWindow(self) || FromHandlePermanent(self) != this || i >= GetCount())
            return 0;
    }
    return 0;
}

void CBCGPStatusBar::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CBCGPStatusBar::OnPrintClient(WPARAM dc, LPARAM)
{
    return BCGPRenderPrintClient(dc, [this](CDC* target) { Render(target); });
}

void CBCGPStatusBar::Render(CDC* target)
{
    CDC& dc = *target;
    RECT client{};
    GetClientRect(&client);
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    manager->PaintBarBackground(&dc, this, client, client);
    HGDIOBJ oldFont = dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    for (const Pane& pane : m_panes) {
        RECT text = pane.rect;
        if (pane.icon || pane.animation) {
            const LONG top = (pane.rect.top + pane.rect.bottom - kIconSize) / 2;
            if (pane.animation)
                ::ImageList_Draw(pane.animation, pane.frame, dc.m_hDC, pane.rect.left + 3, top, ILD_NORMAL);
            else
                ::DrawIconEx(dc.m_hDC, pane.rect.left + 3, top, pane.icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
            text.left += kIconSize + 4;
        }
        manager->PaintStatusPane(&dc, this, text, (pane.style & SBPS_DISABLED) ? L"" : pane.text.GetString(), pane.style);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
}
