#pragma once
// What code draws on a window outside WM_PAINT (GetDC, GetWindowDC): kept
// as a per-window overlay over the painted content and drawn again after
// every paint, until the area is invalidated or the window changes size.
// Drawing reads what is on screen (the painted content with the overlay),
// so an XOR figure drawn twice leaves the overlay empty again.
#include "framework/win/WinDefs.h"

#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

namespace WindowOverlay {
// The window's host as painted by its procedures, without the overlay, in
// host coordinates; `area` is part of the host (empty: all of it).
QImage Painted(HWND hwnd, const QRect& area = QRect());
// The painted content with the overlay on top (what is on screen).
QImage OnScreen(HWND hwnd, const QImage& painted, const QPoint& at);
// Takes the result of drawing on `screen` (drawn at `at` in host
// coordinates): pixels that differ from the screen join the overlay, or
// leave it when they are back to the painted content; then shows it.
void Commit(HWND hwnd, const QPoint& at, const QImage& painted, const QImage& screen, const QImage& drawn);
// Draws the overlay over a host that has just been painted.
void Replay(HWND hwnd, QPainter& painter);
// Forgets the overlay within `area` (host coordinates; empty: all).
void Clear(HWND hwnd, const QRect& area = QRect());
bool Has(HWND hwnd);
// Renders a window's host with its procedures, without the overlay, and
// optionally without its child windows.
QImage Render(HWND hwnd, const QRect& area, bool children);
} // namespace WindowOverlay
