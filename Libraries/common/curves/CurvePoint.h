#pragma once
// One control point of a tone curve, in the curve control's pixel coordinates,
// with the square box by which it is drawn and hit.
#include "common/curves/CurvePointCanvas.h"

struct CurvePoint {
  static constexpr CurveColour kSelectedColour = 0xFF0000;  // blue
  static constexpr CurveColour kFixedColour = 0x00FFFF;     // yellow
  static constexpr CurveColour kNormalColour = 0xFFFFFF;    // white

  LONG x = 0;
  LONG y = 0;
  LONG halfSize = 0;
  CurveBox box;
  // Set for the two end points, which the user cannot delete.
  LONG fixed = 0;
  // Set while the user holds or drags the point.
  LONG selected = 0;

  // Sets the position and recomputes the box from the half size.
  void MoveTo(LONG newX, LONG newY);
  // Outlines the box in blue when selected, else yellow when fixed, else white.
  void Draw(ICurvePointCanvas& canvas) const;
};
