#pragma once
// Message numbers of the image view and of the companion windows it talks
// to. The view's own numbers lie in the application range of its class.
#include "framework/win/WinDefs.h"

// To the view.
constexpr UINT IVM_DECODE_PROGRESS = 1024;  // posted after every decode call
constexpr UINT IVM_DECODE_END = 1025;       // wParam 1: a decode call completed the page
constexpr UINT IVM_SET_SCROLL_POS = 1046;   // lParam: POINT*, clamped to the range
constexpr UINT IVM_GET_SCROLL_POS = 1050;   // lParam: POINT* receiving the position

// To the navigator window.
constexpr UINT NVM_SET_METAFILE = 1040;
constexpr UINT NVM_SET_DECODED_SIZE = 1041;
constexpr UINT NVM_SET_VIEW = 1043;          // lParam: the view window
constexpr UINT NVM_SET_ZOOM = 1047;          // lParam: double*
constexpr UINT NVM_SET_SCROLL_POS = 1048;    // lParam: POINT*
constexpr UINT NVM_SET_SCROLL_RANGE = 1049;  // lParam: POINT*
constexpr UINT NVM_SET_BOTTOM_MARGIN = 1053;
constexpr UINT NVM_STOP_RESIZE = 1055;
constexpr UINT NVM_SET_PICTURE = 1056;       // lParam: CDIBPtr* (null: no picture)

// To the magnifier window.
constexpr UINT MGM_SET_ZOOM = 1036;          // lParam: double*
constexpr UINT MGM_SET_CENTRE = 1037;        // lParam: POINT* in page pixels
constexpr UINT MGM_SET_SMOOTH = 1038;        // lParam: 0 or 1
constexpr UINT MGM_SET_SHAPE = 1040;         // lParam: 1 round, 0 rectangular
constexpr UINT MGM_SET_IMAGE = 1041;         // lParam: std::shared_ptr<Image>* (the receiver keeps a copy)
constexpr UINT MGM_SET_SIZE = 1043;          // lParam: SIZE* (width and height)
constexpr UINT MGM_SET_MAGNIFICATION = 1044; // lParam: double*
constexpr UINT MGM_SET_FIXED = 1045;         // lParam: 0 or 1

// Timers on the view window.
constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT_PTR kAutoScrollTimer = 2;
constexpr UINT_PTR kSharpenTimer = 4;
constexpr UINT_PTR kEffectRetryTimer = 5;
