#pragma once
// The record a magnifier keeps as its window's user data.
#include "framework/win/WinDefs.h"
#include "imageview/magnifier/LensGeometry.h"

#include <memory>

class Image;

struct MagnifierState {
    LensSettings lens;          // centre, size, magnification, zoom, relative, smooth
    bool round = true;
    bool fixedPane = false;
    std::shared_ptr<Image> image;
    COLORREF gradientTop = 0;
    COLORREF gradientBottom = 0;
    COLORREF outline = 0;
};

// The record of a magnifier window; null for any other window.
MagnifierState* GetMagnifierState(HWND magnifier);
