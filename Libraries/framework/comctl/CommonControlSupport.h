#pragma once
// What the header, list-view and tree-view controls share: their WM_NOTIFY
// notices to the parent, the check that a control outlived a notice, the
// state record in the window's extra bytes, text and image measures, and
// the keys their keyboard handling reads.
#include "framework/comctl/ImageList.h"
#include "framework/win/ListTreeRecords.h"
#include "framework/win/RectFunctions.h"
#include "framework/win/Messages.h"
#include "framework/user/Window.h"

#include <string>

// Fills the record's header (the control, its id and the code) and sends it
// to the control's parent; 0 when there is no parent.
LRESULT SendNotify(HWND control, UINT code, NMHDR* record);
// True when the control still exists with the same state record after a
// notice: a parent may destroy the control while it answers.
bool StillHolds(HWND control, const void* state);
// The state record a control keeps in its first window extra bytes.
template <class State>
State* StateIn(HWND control)
{
    return reinterpret_cast<State*>(GetWindowLongPtrW(control, 0));
}
// Makes the state at WM_NCCREATE and frees it at WM_NCDESTROY; true for
// those two messages, which the caller then passes to DefWindowProcW.
template <class State>
bool ManageState(HWND control, UINT message)
{
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(control, 0, reinterpret_cast<LONG_PTR>(new State));
        return true;
    }
    if (message == WM_NCDESTROY) {
        delete StateIn<State>(control);
        SetWindowLongPtrW(control, 0, 0);
        return true;
    }
    return false;
}
// Registers a control class whose state sits in 8 extra bytes.
void RegisterStatefulClass(LPCWSTR name, WNDPROC proc, UINT style);
// The control's font (WM_SETFONT), else the dialog default.
HFONT ControlFontOr(HFONT font);
// The cell height and a text's width in the font (null: the default).
int FontHeight(HWND control, HFONT font);
int TextWidth(HWND control, HFONT font, const std::wstring& text);
// The size of the list's images; 0 by 0 for none.
SIZE ImageListSize(HIMAGELIST list);
void FillColor(HDC dc, const RECT& rect, COLORREF color);
// Copies text into a caller's buffer of `size` characters, cut to fit and
// ended by a zero; nothing without a buffer.
void CopyTextOut(const std::wstring& text, LPWSTR buffer, int size);
// The text a parent answered in a display request: read up to the size of
// our own buffer when it left it there, else up to its end.
std::wstring TextFromAnswer(LPCWSTR answer, LPCWSTR ownBuffer, int ownSize);
// A press becomes a drag when the pointer moves this far.
bool BeyondDragDistance(POINT from, POINT to);
// The state bits with the check box turned over: state image 2 (checked)
// becomes 1 (unchecked) and anything else 2.
UINT ToggledCheckState(UINT state);

namespace control_keys {
constexpr WPARAM kBack = 0x08;
constexpr WPARAM kReturn = 0x0D;
constexpr WPARAM kEscape = 0x1B;
constexpr WPARAM kSpace = 0x20;
constexpr WPARAM kPrior = 0x21;
constexpr WPARAM kNext = 0x22;
constexpr WPARAM kEnd = 0x23;
constexpr WPARAM kHome = 0x24;
constexpr WPARAM kLeft = 0x25;
constexpr WPARAM kUp = 0x26;
constexpr WPARAM kRight = 0x27;
constexpr WPARAM kDown = 0x28;
constexpr WPARAM kF2 = 0x71;
constexpr WPARAM kAdd = 0x6B;
constexpr WPARAM kSubtract = 0x6D;
constexpr WPARAM kA = 0x41;
} // namespace control_keys
