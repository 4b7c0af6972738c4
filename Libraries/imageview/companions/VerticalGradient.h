#pragma once
// The empty background the navigator and the magnifier share: a vertical
// gradient from the top colour to the bottom colour.
#include "framework/win/WinDefs.h"
#include "platform/GeometryRecords.h"

void FillVerticalGradient(HDC dc, SIZE size, COLORREF top, COLORREF bottom);
