#include "common/curves/CurvePoint.h"

void CurvePoint::MoveTo(LONG newX, LONG newY) {
  x = newX;
  y = newY;
  box = {x - halfSize, y - halfSize, x + halfSize, y + halfSize};
}

void CurvePoint::Draw(ICurvePointCanvas& canvas) const {
  CurveColour colour = kNormalColour;
  if (selected) {
    colour = kSelectedColour;
  } else if (fixed) {
    colour = kFixedColour;
  }
  canvas.OutlineBox(box, colour);
}
