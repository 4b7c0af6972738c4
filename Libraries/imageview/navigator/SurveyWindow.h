#pragma once
// The navigator ("SurveyWindow"): the whole picture of an image view
// reduced to the window, the part outside the view's visible area darkened
// and the visible part framed; dragging in it scrolls the view. It is fed
// by window messages only (sent to it with SendMessage).
#include "framework/win/WinDefs.h"

// Messages the navigator handles.
constexpr UINT SWM_SETPICTURESIZE = 1041;      // lParam: const SIZE*
constexpr UINT SWM_SETPICTURE = 1042;          // lParam: const CDIBPtr*, reduced at once
constexpr UINT SWM_SETVIEW = 1043;             // lParam: the view window
constexpr UINT SWM_SETZOOM = 1047;             // lParam: const double*
constexpr UINT SWM_SETSCROLLPOS = 1048;        // lParam: const POINT*
constexpr UINT SWM_SETSCROLLRANGE = 1049;      // lParam: const POINT*
constexpr UINT SWM_SETSTRETCHEDPICTURE = 1051; // lParam: const CDIBPtr*
constexpr UINT SWM_SETLIVESCROLLING = 1052;    // lParam: the flag
constexpr UINT SWM_SETBOTTOMMARGIN = 1053;     // lParam: pixels
constexpr UINT SWM_STOPREDUCTION = 1055;
constexpr UINT SWM_REDUCEPICTURE = 1056;       // lParam: const CDIBPtr*, reduced in the background
constexpr UINT SWM_SETGRADIENT = 1057;         // wParam top, lParam bottom colour
constexpr UINT SWM_SETCLOSEBOX = 1061;         // lParam: the flag
constexpr UINT SWM_GETCLOSEBOX = 1062;

// Messages the navigator sends to the view.
constexpr UINT SWM_VIEW_SETSCROLLPOS = 1046;   // lParam: const POINT*
constexpr UINT SWM_VIEW_GETSCROLLPOS = 1050;   // lParam: POINT* to fill
constexpr UINT SWM_VIEW_DRAGSTART = 1058;
constexpr UINT SWM_VIEW_DRAGEND = 1059;
constexpr UINT SWM_VIEW_WANTSDRAGS = 1060;     // non-zero: send 1058 and 1059
constexpr UINT SWM_VIEW_SCROLLDONE = 1063;
constexpr UINT SWM_VIEW_MENUCOMMAND = 1064;    // lParam: the chosen command

// Menu 3226 of the language module and its two items.
constexpr UINT IDM_NAVIGATOR_MENU = 3226;
constexpr UINT IDM_NAVIGATOR_AUTO = 3227;
constexpr UINT IDM_NAVIGATOR_MANUAL = 3228;

// Registers "SurveyWindow" (a second registration fails harmlessly) and
// creates the navigator at (0, 0), 200 x 200, under `parent`: a child when
// `child` is set, else a popup with a dialog frame.
HWND CreateSurveyWindow(HINSTANCE module, HWND parent, BOOL child);
LRESULT SurveyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
