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

HHOOK NewHandle()
{
    static std::atomic<ULONG_PTR> next{0x10000};
    return reinterpret_cast<HHOOK>(next.fetch_add(1));
}

const Hook* NextAfter(HHOOK current, int kind)
{
    bool passed = current == nullptr;
    for (const Hook& h : t_hooks) {
        if (h.kind != kind)
            continue;
        if (passed)
            return &h;
        if (h.handle == current)
            passed = true;
    }
    return nullptr;
}

int KindOf(HHOOK hook)
{
    for (const Hook& h : t_hooks)
        if (h.handle == hook)
            return h.kind;
    return -100;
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
    const int kind = KindOf(hook);
    const Hook* next = NextAfter(hook, kind);
    if (!next)
        return 0;
    HOOKPROC proc = next->proc;
    return proc(code, wParam, lParam);
}

bool CallHookChain(int kind, int code, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const Hook* first = NextAfter(nullptr, kind);
    if (!first)
        return false;
    HOOKPROC proc = first->proc;
    LRESULT r = proc(code, wParam, lParam);
    if (result)
        *result = r;
    return true;
}
