#pragma once
// Values that the control library's owner-drawn menu and its mouse-wheel
// hook share across all instances. They are set before the first window
// opens and used on the user-interface thread only.
#include "framework/afx/CArray.h"
#include "framework/afx/CImageList.h"
#include "framework/win/WinDefs.h"

// Wheel messages the wheel hook lets pass before it reinstalls its hooks:
// 2 on current systems, 1 on older ones.
extern int WheelHookThreshold;
// The one image list of all owner-drawn menus; empty (no list) until the
// menu code creates it, destroyed at exit.
extern CImageList MenuImageList;
// The command id of each image of the menus' common image list, by index.
extern CArray<int, int> MenuImageIds;
// The popup submenus appended to owner-drawn menus.
extern CArray<HMENU, HMENU> MenuSubmenus;
// GetMenuOsVersionClass() as of start-up.
extern int MenuOsVersionClass;
