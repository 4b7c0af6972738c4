#pragma once
// The streaks of the rain effect: anti-aliased lines in 16.16 fixed point
// whose brightness tapers linearly from the middle towards the ends. Pixels
// are set to grey levels in all three bytes of a 24-bit layer, not
// blended; the end point is never drawn and pixels outside are skipped.
#include "platform/WinTypes.h"

struct StreakLine {
    int x0, y0;  // start: pixel column and memory row
    int x1, y1;  // end
};

void DrawStreakLine(const StreakLine& line, BYTE* pixels, int stride, int height, int width);
// The horizontal and vertical case.
void DrawAxisStreak(const StreakLine& line, BYTE* pixels, int stride, int height, int width);
