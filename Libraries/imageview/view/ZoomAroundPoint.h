#pragma once
// The owners' wheel zoom: the view takes the new factor and scrolls so that
// the page point under the pointer stays under it (the view itself keeps
// the middle of the window in place).
#include "platform/GeometryRecords.h"

class ImageView;

// `pointer` in the view's client coordinates.
void ZoomAroundPoint(ImageView& view, double zoom, POINT pointer);
