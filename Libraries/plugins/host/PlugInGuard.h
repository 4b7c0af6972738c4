#pragma once
// Runs a call into a plug-in module so that the program survives what the
// module does wrong: a C++ exception, or a processor fault (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, a stack overflow included) anywhere below the call, on
// this thread, returns to the caller as a fault instead of ending the
// process. The module's own state after a fault is its own.
//
// Faults outside a guarded call are not ours. The guard remembers the
// action that was installed for each signal before it installed its own
// (a crash reporter, the sanitizer's handler, or the default) and gives such
// a fault back to it: it puts that action back and lets the fault happen
// again, so the crash reporter sees the real crash with its real context.
// A crash reporter that installs itself after the guard is chained the same
// way the next time a guarded call begins (the guard notices it is no longer
// installed and takes the newcomer as the action to hand over to), or at
// once through PlugInGuard::InstallFaultHandlers().
//
// Each thread that makes a guarded call gets an alternate signal stack (a
// stack already set by the sanitizer is kept), so a stack overflow can be
// handled at all.
#include <csignal>

enum class PlugInFault {
    None,
    Exception,      // a C++ exception left the module
    Signal,         // a processor fault inside the call
};

class PlugInGuard {
public:
    using Call = void (*)(void* context);

    // Runs call(context); its faults are caught as described above. Nested
    // guarded calls (a module calling back into the host, which calls
    // another module) each catch their own.
    static PlugInFault Run(Call call, void* context);

    // Convenience for lambdas; the callable runs exactly once or until its
    // fault.
    template <class F>
    static PlugInFault Run(F& callable)
    {
        return Run([](void* c) { (*static_cast<F*>(c))(); }, &callable);
    }

    // Installs the process-wide handler now (it is otherwise installed by
    // the first guarded call), taking the actions installed so far as the
    // ones faults outside guarded calls go to. Safe to call again.
    static void InstallFaultHandlers();

    // The signal of the last fault caught on this thread, 0 for exceptions.
    static int LastFaultSignal();
};
