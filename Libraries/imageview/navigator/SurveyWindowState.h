#pragma once
// The record a navigator keeps as its window property "data": what it
// shows, the view it scrolls, and the view's geometry as last sent.
#include "framework/win/WinDefs.h"
#include "imageview/navigator/NavigatorGeometry.h"
#include "imaging/buffer/DIBPtr.h"

struct SurveyWindowState {
    HWND view = nullptr;
    // The back buffer: made on demand, dropped whenever the window's
    // position or size changes or another picture arrives.
    HDC backDC = nullptr;
    HBITMAP backBitmap = nullptr;
    HGDIOBJ backOld = nullptr;
    NavigatorFractions visible;
    CDIBPtr reduced;       // the picture shown, at the client size
    BOOL dragging = FALSE;
    SIZE picture{0, 0};    // 0 x 0: nothing to show
    CDIBPtr full;          // what the background reduction starts from
    double zoom = 1.0;
    POINT scroll{0, 0};
    POINT range{0, 0};
    CDIBPtr second;        // drawn stretched, without a reduction
    BOOL liveScrolling = TRUE;
    LONG bottomMargin = 0;
    HCURSOR hand = nullptr;
    HCURSOR arrow = nullptr;
    HCURSOR sizeAll = nullptr;
    COLORREF gradientTop = 0;
    COLORREF gradientBottom = 0;
    BOOL dragNotify = FALSE;
    BOOL closeBox = FALSE;
};

// The record of a navigator window; null for any other window.
SurveyWindowState* GetSurveyWindowState(HWND navigator);
