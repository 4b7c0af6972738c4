#pragma once
// The arithmetic of the navigator: which part of the picture the view
// shows, where a click in the navigator scrolls the view, and the window
// size that keeps the picture's aspect.
#include "platform/GeometryRecords.h"

// The visible part as fractions of the whole picture.
struct NavigatorFractions {
    double top = 0.0;
    double left = 0.0;
    double right = 1.0;
    double bottom = 1.0;
};

// From the view's client size, scroll position and scroll range: left =
// sx / (rx + vw), right = left + vw / (rx + vw), and likewise vertically.
// An axis with nothing to show covers the whole picture.
NavigatorFractions ComputeVisibleArea(SIZE viewClient, POINT scroll, POINT range);

// The visible rectangle in navigator client pixels (truncated).
RECT VisibleRectInClient(const NavigatorFractions& area, SIZE client);

// The view's scroll position that centres the visible part on `point`
// (navigator client pixels; `client` the navigator's client size). A
// coordinate that falls below 0 becomes 0.
POINT ScrollPositionForPoint(POINT point, const NavigatorFractions& area, SIZE client, SIZE viewClient, POINT range);

// The client size for a new picture: the larger client side m stays; a
// landscape picture gets width m, others height m; the other side follows
// the aspect. The size itself for a picture with a zero side.
SIZE ClientSizeForAspect(SIZE client, SIZE picture);
