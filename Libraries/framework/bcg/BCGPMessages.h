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
