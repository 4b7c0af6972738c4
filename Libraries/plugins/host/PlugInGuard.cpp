#include "plugins/host/PlugInGuard.h"

#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace {

constexpr std::array<int, 4> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Recovery points of this thread, innermost first.
struct RecoveryPoint {
    sigjmp_buf jump;
    RecoveryPoint* outer;
};

thread_local RecoveryPoint* t_innermost = nullptr;
thread_local int t_lastSignal = 0;

// The alternate stack of this thread, freed when the thread ends.
class AlternateStack {
public:
    void EnsureInstalled()
    {
        if (checked_)
            return;
        checked_ = true;
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) &&
            current.ss_size >= kMinimumSize)
            return;  // someone (the sanitizer) gave this thread one already
        memory_ = std::malloc(kSize);
        if (!memory_)
            return;
        stack_t stack{};
        stack.ss_sp = memory_;
        stack.ss_size = kSize;
        if (sigaltstack(&stack, nullptr) != 0) {
            std::free(memory_);
            memory_ = nullptr;
        }
    }

    ~AlternateStack()
    {
        if (!memory_)
            return;
        stack_t disable{};
        disable.ss_flags = SS_DISABLE;
        sigaltstack(&disable, nullptr);
        std::free(memory_);
    }

private:
    static constexpr size_t kSize = 64 * 1024;
    static constexpr size_t kMinimumSize = 16 * 1024;
    bool checked_ = false;
    void* memory_ = nullptr;
};

thread_local AlternateStack t_alternateStack;

std::mutex g_installLock;
// The actions that were installed before ours; faults outside guarded calls
// go back to them. Written only under g_installLock while ours is not the
// installed action for that signal.
struct sigaction g_previous[kFaultSignals.size()];

int SlotOf(int signal)
{
    for (size_t i = 0; i < kFaultSignals.size(); ++i)
        if (kFaultSignals[i] == signal)
            return static_cast<int>(i);
    return -1;
}

void OnFault(int signal, siginfo_t* info, void* /*context*/)
{
    if (RecoveryPoint* point = t_innermost) {
        t_lastSignal = signal;
        siglongjmp(point->jump, signal);
    }
    // Not inside a guarded call: hand the fault back to whoever had it
    // before us. A fault of the processor happens again when the handler
    // returns and then reaches that action; a sent signal must be sent
    // again.
    const int slot = SlotOf(signal);
    if (slot >= 0)
        sigaction(signal, &g_previous[slot], nullptr);
    else
        std::signal(signal, SIG_DFL);
    if (info == nullptr || info->si_code <= 0)
        raise(signal);
}

bool IsOurs(const struct sigaction& action)
{
    return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == OnFault;
}

void InstallWhereMissing()
{
    std::lock_guard<std::mutex> guard(g_installLock);
    for (size_t i = 0; i < kFaultSignals.size(); ++i) {
        struct sigaction current {};
        if (sigaction(kFaultSignals[i], nullptr, &current) != 0 || IsOurs(current))
            continue;
        struct sigaction ours {};
        ours.sa_sigaction = OnFault;
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&ours.sa_mask);
        g_previous[i] = current;
        sigaction(kFaultSignals[i], &ours, nullptr);
    }
}

bool AllInstalled()
{
    for (int signal : kFaultSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || !IsOurs(current))
            return false;
    }
    return true;
}

// Kept apart from Run so that no object with a destructor lives in the
// frame that sigsetjmp returns to twice.
bool CallCatchingExceptions(PlugInGuard::Call call, void* context)
{
    try {
        call(context);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void PlugInGuard::InstallFaultHandlers()
{
    InstallWhereMissing();
}

PlugInFault PlugInGuard::Run(Call call, void* context)
{
    t_alternateStack.EnsureInstalled();
    if (!AllInstalled())
        InstallWhereMissing();

    RecoveryPoint point;
    point.outer = t_innermost;
    if (sigsetjmp(point.jump, 1) != 0) {
        // Back from a fault: the module's frames are gone, ours is intact.
        t_innermost = point.outer;
        return PlugInFault::Signal;
    }
    t_innermost = &point;
    const bool completed = CallCatchingExceptions(call, context);
    t_innermost = point.outer;
    if (!completed) {
        t_lastSignal = 0;
        return PlugInFault::Exception;
    }
    return PlugInFault::None;
}

int PlugInGuard::LastFaultSignal()
{
    return t_lastSignal;
}
