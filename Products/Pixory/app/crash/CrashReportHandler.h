#pragma once
// Crash reports. A fault that nothing in the program handles (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT) ends the process through one handler,
// which first writes a text report - signal, address, thread, backtrace -
// into <cache>/PixoryCrashDumps/PixoryKeystone10/ named
//   "Pixory Keystone_<a>.<b>.<c>.<d>_<yyyy>-<mm>-<dd>_<hh>-<mi>-<ss>_<pid>_<thread>.dmp"
// (local time of the crash, process id, kernel id of the faulting thread;
// two crashes of one thread in one second share a name and the later one
// replaces the earlier), then restores the default action and raises the
// signal again, so the process still ends as it would have.
//
// The handler runs on an alternate stack, so a stack overflow of the main
// thread is reported too, and uses only calls that are safe in a signal
// handler: everything it writes is formatted into buffers prepared at
// installation. Work that is not safe there (stopping the catalogue threads,
// showing a message) cannot run at the moment of the crash: the
// after-clean-up filter leaves a notice that the next start takes with
// TakePendingCrashNotice and shows then.
//
// Plug-in guard: a fault inside a guarded plug-in call belongs to the guard,
// not to this handler. The guard registers its function with
// SetFaultGuardHook; the handler calls it first, before anything else, and
// the guard leaves through its recovery point (siglongjmp) when the fault is
// its own, or returns to let the report be written.
#include <signal.h>

#include <filesystem>

enum class CrashFilter {
    None,                        // the system's default handling; no report
    WriteCrashDump,              // report, then end
    WriteCrashDumpAfterCleanup,  // report and a notice for the next start
};

// Installs the handler with the given filter (None removes it). Start-up
// installs WriteCrashDump first of all; the "UseExceptionFilter" option
// later chooses between WriteCrashDumpAfterCleanup and None. False when the
// handler could not be installed.
bool SetCrashFilter(CrashFilter filter);
CrashFilter GetCrashFilter();

// Gives the calling thread an alternate signal stack, so that its stack
// overflow can be reported as well. Installing the handler does this for its
// own thread.
bool PrepareCrashReportStack();

using FaultGuardHook = void (*)(int signal, siginfo_t* info, void* context);
void SetFaultGuardHook(FaultGuardHook hook);

// True once after a crash under the after-clean-up filter; the notice is
// removed. Start-up shows the crash message (659) when it is true.
bool TakePendingCrashNotice();

// Where the reports are written.
std::filesystem::path CrashReportFolder();
