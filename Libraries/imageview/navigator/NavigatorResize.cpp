#include "imageview/navigator/NavigatorResize.h"

#include "common/diagnostics/DebugThreadName.h"
#include "framework/user/Messaging.h"
#include "imaging/operations/ResizeDIB.h"
#include "platform/DebugOutput.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

#include <atomic>
#include <mutex>

namespace {

struct ResizeState {
    std::mutex lock;  // guards source and result
    CDIBPtr source;
    CDIBPtr result;
    SIZE target{0, 0};
    HWND notify = nullptr;
    std::atomic<LONG> keepGoing{0};
    std::atomic<LONG> running{0};
    HANDLE done = nullptr;
    HANDLE thread = nullptr;
};

ResizeState& State()
{
    static ResizeState* state = new ResizeState;  // never destroyed: a thread may outlive exit
    return *state;
}

INT KeepGoing(void*, DWORD, DWORD)
{
    return State().keepGoing.load() != 0 ? 1 : 0;
}

DWORD ResizeThread(void*)
{
    ResizeState& state = State();
    CDIBPtr source;
    {
        std::lock_guard guard(state.lock);
        source = state.source;
    }
    CDIBPtr output = ResampleDIB(source, state.target.cx, state.target.cy, 5, &KeepGoing);
    source.Release();
    if (output && state.keepGoing.load() != 0) {
        {
            std::lock_guard guard(state.lock);
            state.result = output;
        }
        // The timer of the navigator's own thread cannot be set from here:
        // the message it would bring is posted instead.
        PostMessageW(state.notify, WM_TIMER, kNavigatorResizeTimer, 0);
    }
    {
        std::lock_guard guard(state.lock);
        state.source.Release();
    }
    state.running.store(0);
    SetEvent(state.done);
    return 0;
}

} // namespace

void StopNavigatorResize()
{
    ResizeState& state = State();
    if (state.running.load() != 0) {
        state.keepGoing.store(0);
        if (WaitForSingleObject(state.done, INFINITE) == WAIT_FAILED)
            OutputDebugStringW(L"This can't be good...wait failed");
    }
    if (state.thread) {
        WaitForSingleObject(state.thread, INFINITE);
        CloseHandle(state.thread);
        state.thread = nullptr;
    }
}

bool StartNavigatorResize(const CDIBPtr& picture, SIZE target, HWND notify)
{
    ResizeState& state = State();
    StopNavigatorResize();
    {
        std::lock_guard guard(state.lock);
        state.source = picture;
        state.result.Release();
    }
    state.target = target;
    state.notify = notify;
    if (!state.done)
        state.done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!state.done)
        return false;
    ResetEvent(state.done);
    state.keepGoing.store(1);
    state.running.store(1);
    DWORD id = 0;
    state.thread = CreateThread(nullptr, 0, &ResizeThread, nullptr, CREATE_SUSPENDED, &id);
    if (!state.thread) {
        state.running.store(0);
        std::lock_guard guard(state.lock);
        state.source.Release();
        return false;
    }
    SetDebugThreadName(L"Survey Window Resize", id);
    ResumeThread(state.thread);
    return true;
}

CDIBPtr TakeNavigatorResizeResult()
{
    ResizeState& state = State();
    std::lock_guard guard(state.lock);
    CDIBPtr result = state.result;
    state.result.Release();
    return result;
}
