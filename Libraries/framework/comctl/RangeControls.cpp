#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>

namespace {

void PaintProgress(HWND hwnd, const ControlData& d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const long long span = std::max<long long>(1, static_cast<long long>(d.high) - d.low);
    const long long done = std::clamp<long long>(static_cast<long long>(d.position) - d.low, 0, span);
    RECT bar{r.left, r.top, r.left + static_cast<LONG>((r.right - r.left) * done / span), r.bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    EndPaint(hwnd, &ps);
}

} // namespace

RECT ScrollBarThumbRect(const RECT& r, bool vertical, const SCROLLINFO& s)
{
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const long long span = std::max<long long>(1, static_cast<long long>(s.nMax) - s.nMin + 1);
    const int thumb = std::max(8, static_cast<int>(length * std::max<long long>(s.nPage, 1) / span));
    const int at = static_cast<int>((length - thumb) * (static_cast<long long>(s.nPos) - s.nMin) /
                                    std::max<long long>(1, span - std::max<long long>(s.nPage, 1)));
    return vertical ? RECT{r.left, r.top + at, r.right, r.top + at + thumb} : RECT{r.left + at, r.top, r.left + at + thumb, r.bottom};
}

namespace {

void PaintScrollBar(HWND hwnd, const ControlData& d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
    const bool vertical = GetWindowLongW(hwnd, GWL_STYLE) & 0x1;
    RECT t = ScrollBarThumbRect(r, vertical, d.scroll);
    FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
    EndPaint(hwnd, &ps);
}

int ClampPosition(const SCROLLINFO& s, int pos)
{
    const int maxPos = s.nPage ? s.nMax - static_cast<int>(s.nPage) + 1 : s.nMax;
    return std::clamp(pos, s.nMin, std::max(s.nMin, maxPos));
}

} // namespace

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (!d)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    auto moveTo = [&](long long pos) {
        const int old = d->position;
        d->position = static_cast<int>(std::clamp<long long>(pos, d->low, d->high));
        InvalidateRect(hwnd, nullptr, FALSE);
        return static_cast<LRESULT>(old);
    };
    switch (message) {
    case PBM_SETRANGE: {
        const LRESULT old = MAKELONG(static_cast<WORD>(d->low), static_cast<WORD>(d->high));
        d->low = LOWORD(static_cast<DWORD_PTR>(lParam));
        d->high = HIWORD(static_cast<DWORD_PTR>(lParam));
        moveTo(d->position);
        return old;
    }
    case PBM_SETRANGE32: {
        const LRESULT old = MAKELONG(static_cast<WORD>(d->low), static_cast<WORD>(d->high));
        d->low = static_cast<int>(wParam);
        d->high = static_cast<int>(lParam);
        moveTo(d->position);
        return old;
    }
    case PBM_GETRANGE:
        return wParam ? d->low : d->high;
    case PBM_SETPOS:
        return moveTo(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return moveTo(static_cast<long long>(d->position) + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        const int old = d->step;
        d->step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        long long next = static_cast<long long>(d->position) + d->step;
        if (next > d->high)
            next = d->low + (next - d->high); // wraps, as a busy bar does
        return moveTo(next);
    }
    case PBM_GETPOS:
        return d->position;
    case WM_PAINT:
        PaintProgress(hwnd, *d);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (!d)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    SCROLLINFO& s = d->scroll;
    switch (message) {
    case SBM_SETSCROLLINFO: {
        const auto* in = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!in)
            return s.nPos;
        if (in->fMask & SIF_RANGE) {
            s.nMin = in->nMin;
            s.nMax = std::max(in->nMin, in->nMax);
        }
        if (in->fMask & SIF_PAGE)
            s.nPage = in->nPage;
        // A page is at most the whole range, also after the range shrinks.
        s.nPage = static_cast<UINT>(std::min<long long>(s.nPage, static_cast<long long>(s.nMax) - s.nMin + 1));
        if (in->fMask & SIF_POS)
            s.nPos = in->nPos;
        s.nPos = ClampPosition(s, s.nPos);
        if (wParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return s.nPos;
    }
    case SBM_GETSCROLLINFO: {
        auto* out = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!out)
            return FALSE;
        if (out->fMask & SIF_RANGE) {
            out->nMin = s.nMin;
            out->nMax = s.nMax;
        }
        if (out->fMask & SIF_PAGE)
            out->nPage = s.nPage;
        if (out->fMask & SIF_POS)
            out->nPos = s.nPos;
        if (out->fMask & SIF_TRACKPOS)
            out->nTrackPos = s.nTrackPos;
        return TRUE;
    }
    case SBM_SETPOS: {
        const int old = s.nPos;
        s.nPos = ClampPosition(s, static_cast<int>(wParam));
        if (lParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case SBM_GETPOS:
        return s.nPos;
    case SBM_SETRANGE:
        s.nMin = static_cast<int>(wParam);
        s.nMax = static_cast<int>(lParam);
        s.nPos = ClampPosition(s, s.nPos);
        return s.nPos;
    case WM_PAINT:
        PaintScrollBar(hwnd, *d);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
