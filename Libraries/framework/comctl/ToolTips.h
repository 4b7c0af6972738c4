#pragma once
// Tool tips ("tooltips_class32"): a small top-level window that shows a
// tool's text when the pointer rests on the tool. Tools are windows
// (TTF_IDISHWND) or rectangles of a window; their mouse messages reach the
// tip by TTM_RELAYEVENT or, with TTF_SUBCLASS, by the tip subclassing the
// tool's window. The text is given, or asked of the tool's window with
// TTN_GETDISPINFOW (LPSTR_TEXTCALLBACKW). A tool with TTF_CENTERTIP gets its
// tip centred below it. A tracking tool (TTF_TRACK) ignores the pointer: its
// tip shows while TTM_TRACKACTIVATE says so, at the screen point of
// TTM_TRACKPOSITION: there exactly with TTF_ABSOLUTE, else kept on the
// screen (and centred on the point with TTF_CENTERTIP).
#include "framework/win/NotifyRecords.h"
#include "framework/win/WinDefs.h"

inline constexpr const wchar_t* TOOLTIPS_CLASSW = L"tooltips_class32";

struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
static_assert(sizeof(TOOLINFOW) == 72);

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

constexpr UINT TTM_ACTIVATE = 0x0400 + 1;
constexpr UINT TTM_SETDELAYTIME = 0x0400 + 3;
constexpr UINT TTM_TRACKACTIVATE = 0x0400 + 17;
constexpr UINT TTM_TRACKPOSITION = 0x0400 + 18;
constexpr UINT TTM_RELAYEVENT = 0x0400 + 7;
constexpr UINT TTM_GETTOOLCOUNT = 0x0400 + 13;
constexpr UINT TTM_SETMAXTIPWIDTH = 0x0400 + 24;
constexpr UINT TTM_POP = 0x0400 + 28;
constexpr UINT TTM_ADDTOOLW = 0x0400 + 50;
constexpr UINT TTM_DELTOOLW = 0x0400 + 51;
constexpr UINT TTM_NEWTOOLRECTW = 0x0400 + 52;
constexpr UINT TTM_GETTEXTW = 0x0400 + 56;
constexpr UINT TTM_UPDATETIPTEXTW = 0x0400 + 57;
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

constexpr UINT TTN_FIRST = 0u - 520u;
constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;

inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1));

// Registers the class (RegisterControlClasses does it too).
void RegisterToolTipClass();
