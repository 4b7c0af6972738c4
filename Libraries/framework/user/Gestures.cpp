#include "framework/user/Gestures.h"

#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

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

} // namespace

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
