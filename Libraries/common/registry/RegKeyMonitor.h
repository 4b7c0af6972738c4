#pragma once
// Watches one registry key with its whole tree on a thread of its own and
// calls a function each time a value is written or a sub-key is added or
// removed, also when another process made the change. The program's
// processes and windows use registry keys as mailboxes; this is how the
// receiving side learns that something arrived.
//
// The callback runs on the watching thread. It should read the key's current
// state rather than count calls: changes made while it runs raise no call of
// their own. An exception escaping it is traced and the watching goes on.
// A key that does not exist when watching starts is not waited for.
// Stop must not be called from the callback.
#include "platform/registry/Registry.h"

#include <atomic>

class RegKeyMonitor {
public:
    using Callback = void (*)(void* argument);
    static constexpr size_t kMaxKeyPath = 260;  // with the terminator

    RegKeyMonitor();
    // The owner calls Stop first; a monitor destroyed while running is
    // stopped here so that its thread never reads a destroyed object.
    virtual ~RegKeyMonitor();
    RegKeyMonitor(const RegKeyMonitor&) = delete;
    RegKeyMonitor& operator=(const RegKeyMonitor&) = delete;

    // False (and nothing started) for a null root or path, a path of 260
    // characters or more, or when the stop event or the thread cannot be
    // created.
    bool Start(HKEY root, const wchar_t* keyPath, Callback callback, void* argument);
    // Ends the watching thread and waits for it; afterwards the callback is
    // not called again. Nothing happens when the monitor is not running.
    void Stop();

    bool IsRunning() const { return m_thread != nullptr; }

private:
    static DWORD WatchThread(LPVOID parameter);
    void Watch();
    void CallCallback();

    HANDLE m_thread = nullptr;
    HANDLE m_stopEvent = nullptr;
    std::atomic<LONG> m_stopFlag{0};
    HKEY m_root = nullptr;
    wchar_t m_keyPath[kMaxKeyPath] = {};
    Callback m_callback = nullptr;
    void* m_argument = nullptr;
};
