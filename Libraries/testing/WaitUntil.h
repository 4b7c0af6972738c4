#pragma once
// Waiting in tests for a condition itself, never for a fixed time: on a
// starved machine (busy CPUs, sanitizers, many tests at once) a thread that
// is ready may not run for a long while, so a fixed sleep proves nothing.
#include <sys/types.h>

#include <chrono>
#include <functional>

namespace testing_support {

// Long enough for a starved machine; reached only when a test fails.
inline constexpr std::chrono::milliseconds kGenerousBound{60000};

// Polls until the predicate holds or the bound has passed; true when it held.
bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds bound = kGenerousBound);

// The calling thread's id in the kernel, for IsThreadBlocked.
pid_t CurrentSystemThreadId();

// True when the thread (of this process) is blocked in the kernel, as a
// thread inside a wait is, rather than running or ready to run.
bool IsThreadBlocked(pid_t systemThreadId);

}  // namespace testing_support
