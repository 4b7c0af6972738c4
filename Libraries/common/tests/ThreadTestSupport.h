#pragma once
// Small helpers for tests that run code on threads of the thread library,
// with time limits so that a fault shows as a failure, never as a hang.
#include "common/threads/ThreadLib.h"
#include "testing/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace thread_test {

using namespace std::chrono_literals;

using testing_support::CurrentSystemThreadId;
using testing_support::IsThreadBlocked;
using testing_support::WaitUntil;

inline DWORD RunBody(void* argument)
{
    auto* body = static_cast<std::function<void()>*>(argument);
    (*body)();
    delete body;
    return 0;
}

// Creates a library thread running body, suspended unless resume is set.
inline DWORD StartThread(std::function<void()> body, bool resume = true, INT catchExceptions = 0)
{
    auto* heapBody = new std::function<void()>(std::move(body));
    const DWORD id = ThreadLib::CreateThread(&RunBody, heapBody, catchExceptions);
    if (id == 0) {
        delete heapBody;
        return 0;
    }
    if (resume)
        ThreadLib::ResumeThread(id);
    return id;
}

inline bool WaitForEnd(DWORD id, std::chrono::milliseconds limit = testing_support::kGenerousBound)
{
    return WaitUntil([id] { return ThreadLib::IsThreadAlive(id) == 0; }, limit);
}

}  // namespace thread_test
