#pragma once
// The style bits of control bars (tool bars, status bars, docking panes).
#include "framework/win/WinDefs.h"

// Sides a bar may dock on (the control-bar style bits), the borders drawn
// on its inner edge, and its float and hide behaviour.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
// The pane may float in a mini frame shared with other panes.
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;

// Kit styles of a pane (the control-bar style argument of Create).
constexpr DWORD CBRS_BCGP_FLOAT = 0x0001;
constexpr DWORD CBRS_BCGP_CLOSE = 0x0002;
constexpr DWORD CBRS_BCGP_RESIZE = 0x0004;
constexpr DWORD CBRS_BCGP_AUTOHIDE = 0x0008;
constexpr DWORD CBRS_BCGP_REGULAR = CBRS_BCGP_FLOAT | CBRS_BCGP_AUTOHIDE | CBRS_BCGP_CLOSE | CBRS_BCGP_RESIZE;
// Tab styles of the group a pane forms when another is docked onto it.
constexpr DWORD CBRS_BCGP_REGULAR_TABS = 0x0020;
