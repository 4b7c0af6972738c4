#pragma once
// The kit's touch-gesture base, mixed into windows: WM_GESTURE is turned
// into calls of the operations below, each step of a zoom, pan or rotation
// given relative to the step before it. A window hands its WM_GESTURE to
// ProcessGestureEvent and leaves what it answers FALSE to the default
// handling.
#include "framework/win/WinDefs.h"

class CWnd;

class CBCGPGestureBase {
public:
    virtual ~CBCGPGestureBase() = default;

    // TRUE when an operation handled the step (the record's handle is then
    // closed); FALSE for unhandled steps, begin and end, or a bad handle.
    BOOL ProcessGestureEvent(CWnd* window, WPARAM wParam, LPARAM lParam);

protected:
    // Points in the window's client coordinates.
    virtual BOOL OnGestureZoom(const POINT& centre, double factor);
    virtual BOOL OnGesturePan(const POINT& from, const POINT& to);
    // Radians turned since the last step.
    virtual BOOL OnGestureRotate(const POINT& centre, double angle);
    virtual BOOL OnGestureTwoFingerTap(const POINT& centre);
    virtual BOOL OnGesturePressAndTap(const POINT& at, long delta);

private:
    POINT m_ptLast{0, 0};
    ULONGLONG m_ulLastArgument = 0;
};
