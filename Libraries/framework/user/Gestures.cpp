#include "framework/user/Gestures.h"

#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <QNativeGestureEvent>

#include <cmath>

#include <map>

namespace {

// Open records of this thread by handle value; values are never reused.
struct OpenGestures {
    std::map<UINT_PTR, GESTUREINFO> records;
    UINT_PTR next = 1;
};

OpenGestures& Open()
{
    thread_local OpenGestures open;
    return open;
}

// What the steps of the gesture under way are measured from.
struct GestureUnderWay {
    bool zooming = false;
    bool rotating = false;
    bool panning = false;
    double distance = 1000.0; // between the fingers, in arbitrary units
    double degrees = 0.0;
    QPointF panOffset;
};

GestureUnderWay& UnderWay()
{
    thread_local GestureUnderWay state;
    return state;
}

void SendStep(HWND hwnd, DWORD id, DWORD flags, QPointF screen, ULONGLONG argument)
{
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    info.dwID = id;
    info.dwFlags = flags;
    info.ptsLocation = POINTS{static_cast<SHORT>(std::lround(screen.x())), static_cast<SHORT>(std::lround(screen.y()))};
    info.ullArguments = argument;
    SendGesture(hwnd, info);
}

} // namespace

bool RouteNativeGesture(HWND hwnd, const QNativeGestureEvent& event)
{
    if (!IsWindow(hwnd))
        return false;
    GestureUnderWay& g = UnderWay();
    const QPointF at = event.globalPosition();
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        g = GestureUnderWay{};
        SendStep(hwnd, GID_BEGIN, GF_BEGIN, at, 0);
        return true;
    case Qt::EndNativeGesture:
        SendStep(hwnd, GID_END, GF_END, at, 0);
        g = GestureUnderWay{};
        return true;
    case Qt::ZoomNativeGesture:
        if (!g.zooming) {
            g.zooming = true;
            SendStep(hwnd, GID_ZOOM, GF_BEGIN, at, static_cast<ULONGLONG>(std::lround(g.distance)));
        }
        // Qt gives the change of scale; the steps carry the finger distance.
        g.distance = std::max(1.0, g.distance * (1.0 + event.value()));
        SendStep(hwnd, GID_ZOOM, 0, at, static_cast<ULONGLONG>(std::lround(g.distance)));
        return true;
    case Qt::RotateNativeGesture:
        if (!g.rotating) {
            g.rotating = true;
            SendStep(hwnd, GID_ROTATE, GF_BEGIN, at, GID_ROTATE_ANGLE_TO_ARGUMENT(0.0));
        }
        g.degrees += event.value();
        SendStep(hwnd, GID_ROTATE, 0, at, GID_ROTATE_ANGLE_TO_ARGUMENT(g.degrees * 3.14159265358979323846 / 180.0));
        return true;
    case Qt::PanNativeGesture:
        if (!g.panning) {
            g.panning = true;
            SendStep(hwnd, GID_PAN, GF_BEGIN, at, 0);
        }
        g.panOffset += event.delta();
        SendStep(hwnd, GID_PAN, 0, at + g.panOffset, 0);
        return true;
    default:
        return false;
    }
}

BOOL GetGestureInfo(HGESTUREINFO handle, GESTUREINFO* info)
{
    auto& records = Open().records;
    const auto found = records.find(reinterpret_cast<UINT_PTR>(handle));
    if (found == records.end() || !info || info->cbSize != sizeof(GESTUREINFO))
        return FALSE;
    *info = found->second;
    return TRUE;
}

BOOL CloseGestureInfoHandle(HGESTUREINFO handle)
{
    return Open().records.erase(reinterpret_cast<UINT_PTR>(handle)) ? TRUE : FALSE;
}

LRESULT SendGesture(HWND hwnd, const GESTUREINFO& info)
{
    if (!IsWindow(hwnd))
        return 0;
    OpenGestures& open = Open();
    const UINT_PTR id = open.next++;
    GESTUREINFO record = info;
    record.cbSize = sizeof(GESTUREINFO);
    record.hwndTarget = hwnd;
    open.records[id] = record;
    const LRESULT result = SendMessageW(hwnd, WM_GESTURE, record.dwID, static_cast<LPARAM>(id));
    open.records.erase(id);
    return result;
}
