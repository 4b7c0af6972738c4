#pragma once
// A DIB section turned by a quarter or half turn into a new section, for
// the viewer's image object. 90 turns clockwise on screen, 270 and -90
// counter-clockwise, 180 half way. Half turns handle 1, 8, 16, 24 and 32
// bits per pixel and quarter turns 8, 16, 24 and 32 (of 32-bit pixels the
// first three bytes, the fourth left 0); other depths leave the new
// section's pixels as made. The
// new section's colours are the given palette's, or the bitmap's own
// colour table without one. The caller deletes the result.
#include "framework/win/WinDefs.h"

// Null for an angle of 0 or not one of 90, 180, 270, -90, a bitmap that is
// not a DIB section, or when the new section cannot be made.
HBITMAP RotateBitmapQuarterTurns(HBITMAP bitmap, HPALETTE palette, int angle);
