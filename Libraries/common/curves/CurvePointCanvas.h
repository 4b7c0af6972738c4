#pragma once
// Where curve control points are drawn. The window framework's device context
// implements it (a one-pixel solid pen around the box, the previous pen put
// back afterwards); the curve code only decides what to draw and in which
// colour, so it stays free of any drawing library.
#include "platform/WinTypes.h"

struct CurveBox {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

// A colour value with red in the low byte (0x00BBGGRR).
using CurveColour = DWORD;

class ICurvePointCanvas {
 public:
  virtual ~ICurvePointCanvas() = default;
  // Outlines the box: left-top, right-top, right-bottom, left-bottom, back to
  // left-top.
  virtual void OutlineBox(const CurveBox& box, CurveColour colour) = 0;
};
