#pragma once
// Touch gestures as window messages: each step of a gesture reaches the
// window as WM_GESTURE whose lParam is a handle to the step's record,
// readable with GetGestureInfo while the message is being handled.
#include "framework/win/WinDefs.h"

constexpr UINT WM_GESTURE = 0x0119;

constexpr DWORD GID_BEGIN = 1;
constexpr DWORD GID_END = 2;
constexpr DWORD GID_ZOOM = 3;
constexpr DWORD GID_PAN = 4;
constexpr DWORD GID_ROTATE = 5;
constexpr DWORD GID_TWOFINGERTAP = 6;
constexpr DWORD GID_PRESSANDTAP = 7;
constexpr DWORD GF_BEGIN = 0x1;
constexpr DWORD GF_INERTIA = 0x2;
constexpr DWORD GF_END = 0x4;

struct POINTS {
    SHORT x;
    SHORT y;
};

// Screen coordinates; ullArguments: the distance between the fingers
// (zoom), the rotation (GID_ROTATE_ANGLE_TO_ARGUMENT) or the distance of
// the second finger (press and tap).
struct GESTUREINFO {
    UINT cbSize;
    DWORD dwFlags;
    DWORD dwID;
    HWND hwndTarget;
    POINTS ptsLocation;
    DWORD dwInstanceID;
    DWORD dwSequenceID;
    ULONGLONG ullArguments;
    UINT cbExtraArgs;
};
static_assert(sizeof(GESTUREINFO) == 56);

using HGESTUREINFO = struct HGESTUREINFO__*;

// FALSE for a handle that is not (or no longer) valid or a record whose
// cbSize is wrong.
BOOL GetGestureInfo(HGESTUREINFO handle, GESTUREINFO* info);
BOOL CloseGestureInfoHandle(HGESTUREINFO handle);

// Sends one gesture step to the window; the handle lives until it is
// closed or the message has been handled.
LRESULT SendGesture(HWND hwnd, const GESTUREINFO& info);

// The input router's part: a gesture of the touchpad or touch screen on
// the window becomes its steps (begin, zoom, pan, rotate, end).
class QNativeGestureEvent;
bool RouteNativeGesture(HWND hwnd, const QNativeGestureEvent& event);

// Radians of a rotation from its argument and back.
constexpr double GID_ROTATE_ANGLE_FROM_ARGUMENT(ULONGLONG argument)
{
    return (static_cast<double>(argument) / 65535.0) * 4.0 * 3.14159265358979323846 - 2.0 * 3.14159265358979323846;
}
constexpr ULONGLONG GID_ROTATE_ANGLE_TO_ARGUMENT(double radians)
{
    return static_cast<ULONGLONG>((radians + 2.0 * 3.14159265358979323846) / (4.0 * 3.14159265358979323846) * 65535.0);
}
