#include "framework/comctl/ToolTips.h"

#include "framework/comctl/ChainedProcedure.h"

#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/Cursors.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
const wchar_t* const kTipProp = L"zvkToolTip";
const wchar_t* const kOldProcProp = L"zvkToolTipProc";

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    bool callback = false;
    std::wstring text;
    HINSTANCE hinst = nullptr;
    LPARAM lParam = 0;
};

struct TipState {
    std::vector<Tool> tools;
    int current = -1;    // the tool under the pointer
    bool shown = false;
    HWND shownHwnd = nullptr; // the tool whose tip shows
    UINT_PTR shownId = 0;
    bool tracking = false; // a tracking tool's tip is active
    HWND trackHwnd = nullptr;
    UINT_PTR trackId = 0;
    POINT trackAt{};
    bool clicked = false; // a click hides the tip until the pointer leaves the tool
    bool active = true;
    UINT initialMs = 500;
    UINT autoPopMs = 5000;
    int maxWidth = -1;
};

TipState* StateOf(HWND tip) { return reinterpret_cast<TipState*>(GetWindowLongPtrW(tip, 0)); }

bool SameTool(const Tool& tool, HWND hwnd, UINT_PTR id) { return tool.hwnd == hwnd && tool.id == id; }

int FindTool(const TipState& s, HWND hwnd, UINT_PTR id)
{
    for (size_t i = 0; i < s.tools.size(); ++i)
        if (SameTool(s.tools[i], hwnd, id))
            return static_cast<int>(i);
    return -1;
}

int FindTool(const TipState& s, const TOOLINFOW* info) { return info ? FindTool(s, info->hwnd, info->uId) : -1; }

// The tool under a mouse message's point, else -1.
int ToolAt(const TipState& s, const MSG& msg)
{
    const POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    for (size_t i = 0; i < s.tools.size(); ++i) {
        const Tool& t = s.tools[i];
        if (t.flags & TTF_TRACK)
            continue; // the pointer does not show a tracking tool's tip
        if (t.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.id) == msg.hwnd)
                return static_cast<int>(i);
        } else if (t.hwnd == msg.hwnd && pt.x >= t.rect.left && pt.x < t.rect.right && pt.y >= t.rect.top &&
                   pt.y < t.rect.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Notify(HWND tip, const Tool& tool, UINT code)
{
    NMHDR hdr{tip, tool.id, code};
    SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
}

std::wstring TextOf(HWND tip, const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFOW info{};
    info.hdr = NMHDR{tip, tool.id, TTN_GETDISPINFOW};
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW) {
        if (IS_INTRESOURCE(info.lpszText)) {
            wchar_t buffer[512] = {};
            LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer, 512);
            return buffer;
        }
        return info.lpszText;
    }
    info.szText[79] = L'\0';
    return info.szText;
}

// False when the owner destroyed the tip in its answer to the notice: the
// caller must not touch `s` then.
bool Hide(HWND tip, TipState& s)
{
    KillTimer(tip, kShowTimer);
    KillTimer(tip, kPopTimer);
    if (!s.shown)
        return true;
    s.shown = false;
    ShowWindow(tip, SW_HIDE);
    const int shown = FindTool(s, s.shownHwnd, s.shownId);
    if (shown < 0)
        return true;
    Notify(tip, s.tools[static_cast<size_t>(shown)], TTN_POP);
    return IsWindow(tip) && StateOf(tip) == &s;
}

SIZE TextSize(HWND tip, const TipState& s, const std::wstring& text)
{
    HDC dc = GetDC(tip);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, s.maxWidth > 0 ? s.maxWidth : 10000, 0};
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | (s.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(tip, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The tool's rectangle on the screen.
RECT ToolRect(const Tool& tool)
{
    RECT r{};
    if (tool.flags & TTF_IDISHWND) {
        GetWindowRect(reinterpret_cast<HWND>(tool.id), &r);
        return r;
    }
    POINT corners[2] = {{tool.rect.left, tool.rect.top}, {tool.rect.right, tool.rect.bottom}};
    MapWindowPoints(tool.hwnd, nullptr, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Moves a point so that a tip of the size stays on the screen.
POINT KeptOnScreen(POINT at, SIZE size)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info))
        return at;
    const RECT& area = info.rcMonitor;
    at.x = std::max(area.left, std::min<LONG>(at.x, area.right - size.cx));
    at.y = std::max(area.top, std::min<LONG>(at.y, area.bottom - size.cy));
    return at;
}

// Where the tip of a tool goes: a tracking tool's at its point, a centred
// tool's below its middle, any other below the pointer.
POINT PlaceOf(const TipState& s, const Tool& tool, SIZE size)
{
    if (tool.flags & TTF_TRACK) {
        if (tool.flags & TTF_ABSOLUTE)
            return s.trackAt;
        POINT at = s.trackAt;
        if (tool.flags & TTF_CENTERTIP)
            at.x -= size.cx / 2;
        return KeptOnScreen(at, size);
    }
    if (tool.flags & TTF_CENTERTIP) {
        const RECT r = ToolRect(tool);
        return KeptOnScreen(POINT{(r.left + r.right) / 2 - size.cx / 2, r.bottom}, size);
    }
    POINT at{};
    GetCursorPos(&at);
    return KeptOnScreen(POINT{at.x, at.y + 20}, size);
}

// Shows the tool's tip; false when there is no text or the owner destroyed
// the tip while giving it.
bool ShowTool(HWND tip, int index)
{
    TipState* state = StateOf(tip);
    if (!state || index < 0 || index >= static_cast<int>(state->tools.size()))
        return false;
    const Tool tool = state->tools[static_cast<size_t>(index)];
    const std::wstring text = TextOf(tip, tool);
    // The owner's answer may have destroyed the tip.
    state = IsWindow(tip) ? StateOf(tip) : nullptr;
    if (text.empty() || !state)
        return false;
    TipState& s = *state;
    SetWindowTextW(tip, text.c_str());
    const SIZE text_size = TextSize(tip, s, text);
    const SIZE size{text_size.cx + 8, text_size.cy + 4};
    const POINT at = PlaceOf(s, tool, size);
    SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
    ShowWindow(tip, SW_SHOWNA);
    s.shown = true;
    s.shownHwnd = tool.hwnd;
    s.shownId = tool.id;
    if (!(tool.flags & TTF_TRACK))
        SetTimer(tip, kPopTimer, s.autoPopMs, nullptr);
    Notify(tip, tool, TTN_SHOW); // last: the owner may destroy the tip in its answer
    return true;
}

void Show(HWND tip)
{
    if (TipState* s = StateOf(tip))
        ShowTool(tip, s->current);
}

void TrackActivate(HWND tip, TipState& s, bool on, const TOOLINFOW* info)
{
    const int index = FindTool(s, info);
    if (!on) {
        if (s.tracking && (!info || index < 0 || SameTool(s.tools[static_cast<size_t>(index)], s.trackHwnd, s.trackId))) {
            s.tracking = false;
            Hide(tip, s);
        }
        return;
    }
    if (index < 0 || !(s.tools[static_cast<size_t>(index)].flags & TTF_TRACK))
        return;
    if (!Hide(tip, s))
        return;
    s.tracking = true;
    s.trackHwnd = s.tools[static_cast<size_t>(index)].hwnd;
    s.trackId = s.tools[static_cast<size_t>(index)].id;
    ShowTool(tip, index);
}

void TrackPosition(HWND tip, TipState& s, POINT at)
{
    s.trackAt = at;
    if (!s.tracking || !s.shown)
        return;
    const int index = FindTool(s, s.trackHwnd, s.trackId);
    if (index < 0)
        return;
    RECT r{};
    GetWindowRect(tip, &r);
    const SIZE size{r.right - r.left, r.bottom - r.top};
    const POINT place = PlaceOf(s, s.tools[static_cast<size_t>(index)], size);
    SetWindowPos(tip, HWND_TOPMOST, place.x, place.y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
}

void Relay(HWND tip, TipState& s, const MSG& msg)
{
    if (!s.active)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const int tool = ToolAt(s, msg);
        if (tool == s.current)
            return;
        if (!Hide(tip, s))
            return;
        s.current = tool;
        s.clicked = false;
        if (tool >= 0)
            SetTimer(tip, kShowTimer, std::max<UINT>(s.initialMs, 1), nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
        if (!Hide(tip, s))
            return;
        s.clicked = msg.message != WM_MOUSELEAVE;
        if (msg.message == WM_MOUSELEAVE)
            s.current = -1;
        return;
    default:
        return;
    }
}

LRESULT ToolWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure put in front of a tool window's own (TTF_SUBCLASS).
const ChainedProcedure kToolWindowChain{kTipProp, kOldProcProp, &ToolWindowProc};

LRESULT ToolWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSELEAVE) {
        HWND tip = ChainOwner(hwnd, kToolWindowChain);
        if (IsWindow(tip)) {
            MSG msg{hwnd, message, wParam, lParam, 0, {}, 0};
            SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
    }
    return PassOnToFormerProcedure(hwnd, kToolWindowChain, message, wParam, lParam);
}

// One tip watches a window.
void Subclass(HWND tip, HWND window) { ChainProcedure(window, tip, kToolWindowChain); }
void Unsubclass(HWND tip, HWND window) { UnchainProcedure(window, tip, kToolWindowChain); }

bool AddTool(HWND tip, TipState& s, const TOOLINFOW* info)
{
    if (!info || info->cbSize < offsetof(TOOLINFOW, lParam) || FindTool(s, info) >= 0)
        return false;
    Tool tool;
    tool.flags = info->uFlags;
    tool.hwnd = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    tool.hinst = info->hinst;
    tool.lParam = info->cbSize >= offsetof(TOOLINFOW, lpReserved) ? info->lParam : 0;
    tool.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
    if (!tool.callback && info->lpszText) {
        if (IS_INTRESOURCE(info->lpszText)) {
            wchar_t buffer[512] = {};
            LoadStringW(info->hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->lpszText)), buffer, 512);
            tool.text = buffer;
        } else {
            tool.text = info->lpszText;
        }
    }
    s.tools.push_back(tool);
    if (tool.flags & TTF_SUBCLASS)
        Subclass(tip, (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd);
    return true;
}

void Paint(HWND tip)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(tip, &ps);
    if (!dc)
        return;
    RECT r;
    GetClientRect(tip, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT text{r.left + 4, r.top + 2, r.right - 4, r.bottom - 2};
    const TipState* s = StateOf(tip);
    DrawTextW(dc, WindowTextOf(tip).c_str(), -1, &text,
              DT_NOPREFIX | (s && s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    EndPaint(tip, &ps);
}

LRESULT ToolTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
    TipState* s = StateOf(tip);
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(tip, 0, reinterpret_cast<LONG_PTR>(new TipState));
        return DefWindowProcW(tip, message, wParam, lParam);
    case WM_CREATE:
        // A tip is a tool window that floats over the others.
        SetWindowLongPtrW(tip, GWL_EXSTYLE, GetWindowLongPtrW(tip, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
        return 0;
    case WM_NCDESTROY:
        if (s) {
            for (const Tool& t : s->tools)
                if (t.flags & TTF_SUBCLASS)
                    Unsubclass(tip, (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd);
            delete s;
            SetWindowLongPtrW(tip, 0, 0);
        }
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_PAINT:
        Paint(tip);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        if (!s)
            return 0;
        KillTimer(tip, wParam);
        if (wParam == kShowTimer && !s->clicked)
            Show(tip);
        else if (wParam == kPopTimer)
            Hide(tip, *s);
        return 0;
    default:
        break;
    }
    if (!s)
        return DefWindowProcW(tip, message, wParam, lParam);
    const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
    switch (message) {
    case TTM_ADDTOOLW:
        return AddTool(tip, *s, info) ? TRUE : FALSE;
    case TTM_DELTOOLW: {
        int i = FindTool(*s, info);
        if (i < 0)
            return 0;
        if (i == s->current) {
            if (!Hide(tip, *s))
                return 0;
            s->current = -1;
            i = FindTool(*s, info); // the owner may have changed the tools in its answer
            if (i < 0)
                return 0;
        } else if (i < s->current) {
            --s->current;
        }
        s->tools.erase(s->tools.begin() + i);
        return 0;
    }
    case TTM_NEWTOOLRECTW:
        if (const int i = FindTool(*s, info); i >= 0)
            s->tools[static_cast<size_t>(i)].rect = info->rect;
        return 0;
    case TTM_UPDATETIPTEXTW:
        if (const int i = FindTool(*s, info); i >= 0) {
            Tool& t = s->tools[static_cast<size_t>(i)];
            t.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
            t.text = t.callback || !info->lpszText || IS_INTRESOURCE(info->lpszText) ? L"" : info->lpszText;
            if (i == s->current && s->shown)
                SetWindowTextW(tip, TextOf(tip, t).c_str());
        }
        return 0;
    case TTM_GETTEXTW:
        if (const int i = FindTool(*s, info); i >= 0 && info->lpszText && wParam) {
            const std::wstring text = TextOf(tip, s->tools[static_cast<size_t>(i)]);
            const size_t n = std::min<size_t>(text.size(), wParam - 1);
            std::copy_n(text.begin(), n, info->lpszText);
            info->lpszText[n] = L'\0';
        }
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(s->tools.size());
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(tip, *s, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_TRACKACTIVATE:
        TrackActivate(tip, *s, wParam != 0, info);
        return 0;
    case TTM_TRACKPOSITION:
        TrackPosition(tip, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case TTM_ACTIVATE:
        s->active = wParam != 0;
        if (!s->active)
            Hide(tip, *s);
        return 0;
    case TTM_POP:
        Hide(tip, *s);
        return 0;
    case TTM_SETDELAYTIME: {
        const int ms = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
            s->initialMs = ms < 0 ? 500u : static_cast<UINT>(ms);
        if (wParam == TTDT_AUTOPOP || wParam == TTDT_AUTOMATIC)
            s->autoPopMs = ms < 0 ? 5000u : static_cast<UINT>(wParam == TTDT_AUTOMATIC ? ms * 10 : ms);
        return 0;
    }
    case TTM_SETMAXTIPWIDTH: {
        const int old = s->maxWidth;
        s->maxWidth = static_cast<int>(lParam);
        return old;
    }
    default:
        return DefWindowProcW(tip, message, wParam, lParam);
    }
}

} // namespace

void RegisterToolTipClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = 0x4000 | 0x0800; // CS_GLOBALCLASS | CS_SAVEBITS
        wc.lpfnWndProc = ToolTipProc;
        wc.cbWndExtra = 8;
        wc.lpszClassName = TOOLTIPS_CLASSW;
        RegisterClassExW(&wc);
        return true;
    }();
    (void)registered;
}
