#include "framework/user/MouseTracking.h"

#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/Messages.h"

namespace {
thread_local HWND t_tracked = nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || !IsWindow(track->hwndTrack))
        return FALSE;
    if (!(track->dwFlags & TME_LEAVE))
        return TRUE;
    if (track->dwFlags & TME_CANCEL) {
        if (t_tracked == track->hwndTrack)
            t_tracked = nullptr;
        return TRUE;
    }
    t_tracked = track->hwndTrack;
    return TRUE;
}

void NoteMouseOver(HWND hwnd)
{
    if (!t_tracked || hwnd == t_tracked)
        return;
    HWND left = t_tracked;
    t_tracked = nullptr;
    if (IsWindow(left))
        PostMessageW(left, WM_MOUSELEAVE, 0, 0);
}
