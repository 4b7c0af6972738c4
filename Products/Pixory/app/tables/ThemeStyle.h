#pragma once
// What the mode bar needs of the theme engine: the current theme's style
// number and a way to have the current theme draw one of its elements. The
// theme engine sets both when it applies or loads a theme; until then the
// style is 0 and no element is drawn.
#include <atomic>

struct HDC__;
struct RECT;

// 0 for the "Light" template, 2 for "Dark"; 3 stays 3, any other style is
// stored as 2.
void SetThemeStyleNumber(int style);
int ThemeStyleNumber();

// The current theme's renderer: draws the element of the given name
// ("mode_manage", ...) into the device context and rectangle.
using ThemeElementDrawer = void (*)(HDC__* dc, const RECT& rect, const char* elementName);

// Null when no theme is loaded.
void SetThemeElementDrawer(ThemeElementDrawer drawer);

// False (and nothing drawn) when no theme is loaded.
bool DrawThemeElement(HDC__* dc, const RECT& rect, const char* elementName);
