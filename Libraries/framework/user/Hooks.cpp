#include "framework/user/Hooks.h"

#include "framework/user/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

struct Hook {
    HHOOK handle;
    int kind;
    HOOKPROC proc;
};

// Newest first. A hook removed while its chain runs is skipped from then on.
thread_local std::vector<Hook> t_hooks;

// The hooks running on this thread, innermost last. CallNextHookEx passes
// the call on from the innermost one, whatever handle it is given (as on
// Windows): a hook that has just unhooked itself, or one that names
// another hook of its kind (nested installers of one procedure keep only
// the newest handle), still reaches the rest of the chain exactly once.
struct RunningHook {
    int kind;
    HHOOK handle;
};
thread_local std::vector<RunningHook> t_running;

HHOOK NewHandle()
{
    static std::atomic<ULONG_PTR> next{0x10000};
    return reinterpret_cast<HHOOK>(next.fetch_add(1));
}

// Handles grow with every installation, so the chain order (newest first)
// is the order of the handle values, even for a hook no longer listed.
bool IsOlder(HHOOK hook, HHOOK than)
{
    return reinterpret_cast<ULONG_PTR>(hook) < reinterpret_cast<ULONG_PTR>(than);
}

const Hook* NextAfter(HHOOK current, int kind)
{
    for (const Hook& h : t_hooks)
        if (h.kind == kind && (current == nullptr || IsOlder(h.handle, current)))
            return &h;
    return nullptr;
}

int KindOf(HHOOK hook)
{
    for (const Hook& h : t_hooks)
        if (h.handle == hook)
            return h.kind;
    return -100;
}

LRESULT Run(const Hook& hook, int code, WPARAM wParam, LPARAM lParam)
{
    HOOKPROC proc = hook.proc;
    t_running.push_back(RunningHook{hook.kind, hook.handle});
    struct Pop {
        ~Pop() { t_running.pop_back(); }
    } pop;
    return proc(code, wParam, lParam);
}

} // namespace

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (!proc || (threadId != 0 && threadId != CurrentThreadIdForWindows()))
        return nullptr;
    HHOOK handle = NewHandle();
    t_hooks.insert(t_hooks.begin(), Hook{handle, kind, proc});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto it = std::find_if(t_hooks.begin(), t_hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == t_hooks.end())
        return FALSE;
    t_hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    int kind;
    HHOOK current;
    if (!t_running.empty()) {
        kind = t_running.back().kind;
        current = t_running.back().handle;
    } else {
        kind = KindOf(hook);
        current = hook;
    }
    const Hook* next = NextAfter(current, kind);
    if (!next)
        return 0;
    return Run(*next, code, wParam, lParam);
}

bool CallHookChain(int kind, int code, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const Hook* first = NextAfter(nullptr, kind);
    if (!first)
        return false;
    LRESULT r = Run(*first, code, wParam, lParam);
    if (result)
        *result = r;
    return true;
}
