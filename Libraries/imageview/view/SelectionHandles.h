#pragma once
// The geometry of a selection frame's eight handles, numbered 1 to 8 from
// the top-left corner row by row: 1 2 3 on the top edge, 4 and 5 in the
// middle of the sides, 6 7 8 on the bottom edge.
#include "platform/GeometryRecords.h"

// The 8 x 8 square of `handle` on `frame`.
RECT GetHandleRect(const RECT& frame, int handle);
// The first handle whose square holds the point, else 0.
int HitTestHandles(const RECT& frame, POINT point);
// Moves the edges that `handle` grabs by (dx, dy); the result may be
// inside out.
void MoveHandleEdges(RECT& rect, int handle, int dx, int dy);
// The handle that the grabbed one becomes when the rectangle turned inside
// out (left > right and/or top > bottom).
int MirroredHandle(int handle, const RECT& rect);
