#include "framework/comctl/ControlData.h"

#include "framework/comctl/ChainedProcedure.h"

#include "framework/gdi/Drawing.h"
#include "framework/win/NotifyRecords.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// Shows the position in the buddy window as a number.
void ShowInBuddy(HWND hwnd, const ControlData& d)
{
    if (!(Style(hwnd) & UDS_SETBUDDYINT) || !IsWindow(d.buddy))
        return;
    SetWindowTextW(d.buddy, std::to_wstring(d.position).c_str());
}

// Reads the position back from the buddy's text; false when it is no number.
bool ReadBuddy(HWND hwnd, ControlData& d)
{
    if (!(Style(hwnd) & UDS_SETBUDDYINT) || !IsWindow(d.buddy))
        return true;
    std::wstring text = WindowTextOf(d.buddy);
    text.erase(std::remove_if(text.begin(), text.end(), [](wchar_t c) { return c == L',' || c == L' '; }), text.end());
    const std::string narrow(text.begin(), text.end());
    int value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (narrow.empty() || error != std::errc() || end != narrow.data() + narrow.size())
        return false;
    d.position = std::clamp(value, std::min(d.low, d.high), std::max(d.low, d.high));
    return true;
}

void SetPosition(HWND hwnd, ControlData& d, int position)
{
    d.position = std::clamp(position, std::min(d.low, d.high), std::max(d.low, d.high));
    ShowInBuddy(hwnd, d);
}

// One step towards the upper end (up) or the lower end (down), offered to
// the parent first.
void Step(HWND hwnd, int direction)
{
    ControlData* d = DataOf(hwnd);
    if (!d || d->low == d->high)
        return;
    ReadBuddy(hwnd, *d);
    const int delta = (d->high > d->low ? 1 : -1) * direction;
    NMUPDOWN notice{{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), UDN_DELTAPOS}, d->position, delta};
    HWND parent = GetParent(hwnd);
    if (parent && SendMessageW(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice)))
        return; // the parent refused the change
    d = DataOf(hwnd);
    if (!d)
        return;
    const int lowest = std::min(d->low, d->high), highest = std::max(d->low, d->high);
    long long next = static_cast<long long>(d->position) + notice.iDelta;
    if (next < lowest || next > highest) {
        if (!(Style(hwnd) & UDS_WRAP))
            next = std::clamp<long long>(next, lowest, highest);
        else
            next = next < lowest ? highest : lowest;
    }
    if (next == d->position)
        return;
    const DWORD style = Style(hwnd);
    // The buddy's new text reaches the parent (EN_CHANGE), which may destroy
    // this control: nothing of it is read afterwards.
    SetPosition(hwnd, *d, static_cast<int>(next));
    if (parent && IsWindow(hwnd))
        SendMessageW(parent, (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
}

// The arrow under a client point: +1 for up (right), -1 for down (left).
int ArrowAt(HWND hwnd, LPARAM lParam)
{
    RECT r;
    GetClientRect(hwnd, &r);
    if (Style(hwnd) & UDS_HORZ)
        return GET_X_LPARAM(lParam) >= (r.right / 2) ? 1 : -1;
    return GET_Y_LPARAM(lParam) < (r.bottom / 2) ? 1 : -1;
}

const wchar_t* const kUpDownProp = L"zvkUpDown";
const wchar_t* const kBuddyProcProp = L"zvkUpDownBuddyProc";

LRESULT BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam);

const ChainedProcedure kBuddyChain{kUpDownProp, kBuddyProcProp, &BuddyProc};

// Up and down keys in the buddy step the control (UDS_ARROWKEYS).
LRESULT BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND updown = ChainOwner(buddy, kBuddyChain);
    if (message == WM_KEYDOWN && (wParam == 0x26 || wParam == 0x28) && IsWindow(updown) && IsWindowEnabled(updown)) {
        Step(updown, wParam == 0x26 ? 1 : -1);
        return 0;
    }
    return PassOnToFormerProcedure(buddy, kBuddyChain, message, wParam, lParam);
}

void ReleaseBuddy(HWND hwnd, HWND buddy) { UnchainProcedure(buddy, hwnd, kBuddyChain); }

// Places the control beside its buddy and narrows the buddy to make room.
void AttachBuddy(HWND hwnd, ControlData& d, HWND buddy)
{
    ReleaseBuddy(hwnd, d.buddy);
    d.buddy = buddy;
    if (Style(hwnd) & UDS_ARROWKEYS)
        ChainProcedure(buddy, hwnd, kBuddyChain);
    const DWORD style = Style(hwnd);
    if (!IsWindow(buddy) || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    RECT b, self;
    GetWindowRect(buddy, &b);
    GetWindowRect(hwnd, &self);
    POINT topLeft{b.left, b.top};
    ScreenToClient(GetParent(buddy), &topLeft);
    const LONG width = self.right - self.left, height = b.bottom - b.top;
    const LONG buddyWidth = std::max<LONG>(b.right - b.left - width, 0);
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(buddy, topLeft.x, topLeft.y, buddyWidth, height, TRUE);
        MoveWindow(hwnd, topLeft.x + buddyWidth, topLeft.y, width, height, TRUE);
    } else {
        MoveWindow(hwnd, topLeft.x, topLeft.y, width, height, TRUE);
        MoveWindow(buddy, topLeft.x + width, topLeft.y, buddyWidth, height, TRUE);
    }
}

void DrawArrow(HDC dc, const RECT& r, int direction, bool horizontal)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    POINT p[3];
    if (horizontal) {
        const int s = direction > 0 ? 1 : -1;
        p[0] = {cx - 2 * s, cy - 3};
        p[1] = {cx - 2 * s, cy + 3};
        p[2] = {cx + s, cy};
    } else {
        const int s = direction > 0 ? -1 : 1;
        p[0] = {cx - 3, cy - s};
        p[1] = {cx + 3, cy - s};
        p[2] = {cx, cy + 2 * s};
    }
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, p, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    const ControlData* d = DataOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    const bool horizontal = Style(hwnd) & UDS_HORZ;
    RECT up = r, down = r;
    if (horizontal) {
        down.right = up.left = r.right / 2;
    } else {
        up.bottom = down.top = r.bottom / 2;
    }
    for (int direction : {1, -1}) {
        RECT& part = direction > 0 ? up : down;
        FillRect(dc, &part, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &part, d && d->pressed == direction ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        DrawArrow(dc, part, direction, horizontal);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (message == WM_DESTROY && d)
        ReleaseBuddy(hwnd, d->buddy);
    if (!d)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The default range runs from 100 down to 0.
        d->low = 100;
        d->high = 0;
        d->position = 0;
        if (Style(hwnd) & UDS_AUTOBUDDY)
            AttachBuddy(hwnd, *d, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    case UDM_SETRANGE:
        d->high = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        d->low = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(d->high), static_cast<WORD>(d->low));
    case UDM_SETRANGE32:
        d->low = static_cast<int>(wParam);
        d->high = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = d->low;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = d->high;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = d->position;
        SetPosition(hwnd, *d, message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)))
                                                    : static_cast<int>(lParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case UDM_GETPOS: {
        const bool ok = ReadBuddy(hwnd, *d);
        return MAKELONG(static_cast<WORD>(d->position), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        const bool ok = ReadBuddy(hwnd, *d);
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
        return d->position;
    }
    case UDM_SETBUDDY: {
        HWND old = d->buddy;
        AttachBuddy(hwnd, *d, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(d->buddy);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(hwnd))
            return 0;
        d->pressed = ArrowAt(hwnd, lParam);
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
        Step(hwnd, ArrowAt(hwnd, lParam));
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer && d->pressed) {
            SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
            Step(hwnd, d->pressed);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (d->pressed) {
            d->pressed = 0;
            KillTimer(hwnd, kRepeatTimer);
            if (GetCapture() == hwnd)
                ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            if (HWND parent = GetParent(hwnd))
                SendMessageW(parent, (Style(hwnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                             MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(d->position)), reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
