#pragma once
// Keeping windows on their monitor.
#include "framework/win/WinDefs.h"

constexpr UINT kMonitorCenter = 0x1;   // centre instead of keeping inside
constexpr UINT kMonitorWorkArea = 0x2; // the work area instead of the whole monitor

// The whole area (or work area) of the monitor nearest to `rect`.
RECT MonitorAreaNearest(const RECT& rect, bool workArea);
// Moves `rect` (same size) into, or to the centre of, its nearest monitor.
void FitRectToMonitor(RECT* rect, UINT flags);
// The same for a window: moved, not sized, z-order and activation kept.
void RepositionWindowOnMonitor(HWND window, UINT flags);
