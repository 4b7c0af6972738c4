#include "framework/user/ScrollBars.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObject.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <algorithm>

namespace {

int Clamp(const SCROLLINFO& s, int pos)
{
    const int maxPos = s.nPage ? s.nMax - static_cast<int>(s.nPage) + 1 : s.nMax;
    return std::clamp(pos, s.nMin, std::max(s.nMin, maxPos));
}

SCROLLINFO* BarOf(const std::shared_ptr<WindowEntry>& e, int bar)
{
    if (!e || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &e->scroll[bar];
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    auto e = WindowTable::Find(hwnd);
    SCROLLINFO* s = BarOf(e, bar);
    if (!s)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->nMin = info->nMin;
        s->nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s->nPage = info->nPage;
    // A page is at most the whole range, also after the range shrinks.
    s->nPage = static_cast<UINT>(std::min<long long>(s->nPage, static_cast<long long>(s->nMax) - s->nMin + 1));
    if (info->fMask & SIF_POS)
        s->nPos = info->nPos;
    s->nPos = Clamp(*s, s->nPos);
    const int pos = s->nPos;
    e.reset();
    if (redraw)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    auto e = WindowTable::Find(hwnd);
    SCROLLINFO* s = BarOf(e, bar);
    if (!s)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->nMin;
        info->nMax = s->nMax;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->nPage;
    if (info->fMask & SIF_POS)
        info->nPos = s->nPos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &old);
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
    if (!bits || !IsWindow(hwnd))
        return FALSE;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD wanted = show ? style | bits : style & ~bits;
    if (wanted != style) {
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (flags & (RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_INTERNALPAINT)) {
        if (region) {
            RECT box;
            if (GetRgnBox(region, &box) != RGN_ERROR)
                InvalidateRect(hwnd, &box, (flags & RDW_ERASE) != 0);
        } else {
            InvalidateRect(hwnd, (flags & RDW_FRAME) ? nullptr : rect, (flags & RDW_ERASE) != 0);
        }
        if (flags & RDW_ALLCHILDREN)
            for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}
