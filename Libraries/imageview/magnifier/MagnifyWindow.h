#pragma once
// The magnifier ("MagnifyWindow"): a lens showing the page under an image
// view's cursor at a higher magnification. Floating, it lets the mouse
// through to the view; as a fixed pane it stays where its owner put it.
// Configured by messages (imageview/view/ImageViewMessages.h: 1036 to 1038,
// 1040, 1041, 1043 to 1045; flags and pointers travel in lParam, 1041
// carries a std::shared_ptr<Image>* of which the lens keeps a copy).
#include "framework/win/WinDefs.h"
#include "imageview/view/ImageViewMessages.h"

constexpr UINT MGM_SET_RELATIVE = 1046;  // lParam: magnification relative to the view's zoom
constexpr UINT MGM_SET_GRADIENT = 1047;  // wParam top, lParam bottom colour
constexpr UINT MGM_SET_OUTLINE = 1048;   // wParam: the outline colour

// Registers "MagnifyWindow" (a second registration fails harmlessly) and
// creates a child of `parent` at (0, 0), 0 x 0.
HWND CreateMagnifyWindow(HINSTANCE module, HWND parent);
LRESULT MagnifyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
