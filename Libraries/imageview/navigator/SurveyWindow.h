#pragma once
// The navigator ("SurveyWindow"): the whole picture of an image view
// reduced to the window, the part outside the view's visible area darkened
// and the visible part framed; dragging in it scrolls the view. It is fed
// by window messages only (sent to it with SendMessage).
#include "framework/win/WinDefs.h"
#include "imageview/view/ImageViewMessages.h"

// Messages the navigator handles besides those the view sends it
// (imageview/view/ImageViewMessages.h: 1041, 1043, 1047 to 1049, 1053,
// 1055 and 1056, the last reducing its picture in the background).
constexpr UINT NVM_SET_PICTURE_NOW = 1042;        // lParam: const CDIBPtr*, reduced at once
constexpr UINT NVM_SET_STRETCHED_PICTURE = 1051;  // lParam: const CDIBPtr*
constexpr UINT NVM_SET_LIVE_SCROLLING = 1052;     // lParam: the flag
constexpr UINT NVM_SET_GRADIENT = 1057;           // wParam top, lParam bottom colour
constexpr UINT NVM_SET_CLOSE_BOX = 1061;          // lParam: the flag
constexpr UINT NVM_GET_CLOSE_BOX = 1062;

// Messages the navigator sends to the view besides 1046 and 1050.
constexpr UINT IVM_NAVIGATOR_DRAG_START = 1058;
constexpr UINT IVM_NAVIGATOR_DRAG_END = 1059;
constexpr UINT IVM_NAVIGATOR_WANTS_DRAGS = 1060;  // non-zero: send 1058 and 1059
constexpr UINT IVM_NAVIGATOR_SCROLL_DONE = 1063;
constexpr UINT IVM_NAVIGATOR_MENU_COMMAND = 1064; // lParam: the chosen command

// Menu 3226 of the language module and its two items.
constexpr UINT IDM_NAVIGATOR_MENU = 3226;
constexpr UINT IDM_NAVIGATOR_AUTO = 3227;
constexpr UINT IDM_NAVIGATOR_MANUAL = 3228;

// Registers "SurveyWindow" (a second registration fails harmlessly) and
// creates the navigator at (0, 0), 200 x 200, under `parent`: a child when
// `child` is set, else a popup with a dialog frame.
HWND CreateSurveyWindow(HINSTANCE module, HWND parent, BOOL child);
LRESULT SurveyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
