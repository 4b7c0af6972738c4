#pragma once
// The kit's registered messages, numbered once during static initialisation
// so that message maps read them when they are searched.
#include "framework/win/WinDefs.h"

// Sent to every window of the thread when the visual manager is replaced;
// 0, 0. Windows repaint in the new look; their handlers answer 0.
extern const UINT BCGM_CHANGEVISUALMANAGER;
// Sent by a kit tab window to its parent after its active tab changed;
// wParam = the new tab's index, lParam = the tab window. Answers 0.
extern const UINT BCGM_CHANGE_ACTIVE_TAB;
// Sent by a kit tool bar to its frame when it is right-clicked; wParam =
// the bar, lParam = the screen point (x in the low word, y in the high
// word). The frame shows its bars' context menu and answers 0.
extern const UINT BCGM_TOOLBARMENU;
// Sent to the frame of a customise dialog when customising starts (wParam
// TRUE) and ends (FALSE); lParam 0. Answers 0.
extern const UINT BCGM_CUSTOMIZETOOLBAR;
