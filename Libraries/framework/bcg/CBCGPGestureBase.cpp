#include "framework/bcg/CBCGPGestureBase.h"

#include "framework/afx/CWnd.h"
#include "framework/user/Gestures.h"
#include "framework/user/Window.h"

BOOL CBCGPGestureBase::OnGestureZoom(const POINT&, double) { return FALSE; }
BOOL CBCGPGestureBase::OnGesturePan(const POINT&, const POINT&) { return FALSE; }
BOOL CBCGPGestureBase::OnGestureRotate(const POINT&, double) { return FALSE; }
BOOL CBCGPGestureBase::OnGestureTwoFingerTap(const POINT&) { return FALSE; }
BOOL CBCGPGestureBase::OnGesturePressAndTap(const POINT&, long) { return FALSE; }

BOOL CBCGPGestureBase::ProcessGestureEvent(CWnd* window, WPARAM, LPARAM lParam)
{
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    const auto handle = reinterpret_cast<HGESTUREINFO>(lParam);
    if (!window || !GetGestureInfo(handle, &info))
        return FALSE;
    POINT at{info.ptsLocation.x, info.ptsLocation.y};
    ::ScreenToClient(window->m_hWnd, &at);
    BOOL handled = FALSE;
    // The first step of each gesture only sets where the next one is
    // measured from.
    const bool first = (info.dwFlags & GF_BEGIN) != 0;
    switch (info.dwID) {
    case GID_ZOOM:
        if (!first && m_ulLastArgument != 0)
            handled = OnGestureZoom(at, static_cast<double>(info.ullArguments) / static_cast<double>(m_ulLastArgument));
        break;
    case GID_PAN:
        if (!first)
            handled = OnGesturePan(m_ptLast, at);
        break;
    case GID_ROTATE:
        if (!first)
            handled = OnGestureRotate(at, GID_ROTATE_ANGLE_FROM_ARGUMENT(info.ullArguments) -
                                              GID_ROTATE_ANGLE_FROM_ARGUMENT(m_ulLastArgument));
        break;
    case GID_TWOFINGERTAP: handled = OnGestureTwoFingerTap(at); break;
    case GID_PRESSANDTAP: handled = OnGesturePressAndTap(at, static_cast<long>(info.ullArguments)); break;
    default: return FALSE; // begin and end go to the default handling
    }
    m_ptLast = at;
    m_ulLastArgument = info.ullArguments;
    if (handled)
        CloseGestureInfoHandle(handle);
    return handled;
}
