#pragma once
// What the header, list-view and tree-view controls share: their WM_NOTIFY
// notices to the parent, the check that a control outlived a notice, and
// the keys their keyboard handling reads.
#include "framework/win/ListTreeRecords.h"
#include "framework/win/RectFunctions.h"
#include "framework/win/Messages.h"
#include "framework/user/Window.h"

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
// Registers a control class whose state sits in 8 extra bytes.
void RegisterStatefulClass(LPCWSTR name, WNDPROC proc, UINT style);
// The control's font (WM_SETFONT), else the dialog default.
HFONT ControlFontOr(HFONT font);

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
