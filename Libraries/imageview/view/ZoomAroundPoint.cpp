#include "imageview/view/ZoomAroundPoint.h"

#include "framework/user/Window.h"
#include "imageview/view/ImageView.h"

#include <cmath>

void ZoomAroundPoint(ImageView& view, double zoom, POINT pointer)
{
    const double old = view.GetZoom();
    if (zoom <= 0 || old <= 0)
        return;
    // The page point under the pointer, before the zoom changes.
    const POINT scroll = view.GetScrollPos();
    const double pageX = (scroll.x + pointer.x) / old, pageY = (scroll.y + pointer.y) / old;
    view.SetZoom(zoom, FALSE);
    const POINT centred = view.GetScrollPos();
    const LONG wantedX = static_cast<LONG>(std::lround(pageX * zoom)) - pointer.x;
    const LONG wantedY = static_cast<LONG>(std::lround(pageY * zoom)) - pointer.y;
    view.ScrollBy(wantedX - centred.x, wantedY - centred.y);
}
