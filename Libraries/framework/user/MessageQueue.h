#pragma once
// The message queue of one thread, free of Qt. It holds the thread's posted
// messages (FIFO, each with an optional payload deleter), an inbox of
// messages sent from other threads, the quit request and the thread's
// timers. Retrieval serves sent messages first, then posted ones, then the
// quit request, then due timers.
//
// A thread whose waiting must also run another event loop (the GUI thread)
// installs a wait function and a wake function: the queue then blocks by
// calling the wait function and calls the wake function whenever something
// arrives.
#include "framework/win/WinDefs.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Frees a posted payload carried in lParam.
using PayloadDeleter = void (*)(LPARAM);

// Which messages a retrieval takes: a window filter (null for all, or the
// value -1 for thread messages only) and an inclusive range (0, 0 for all).
struct MessageFilter {
    HWND hwnd = nullptr;
    UINT first = 0;
    UINT last = 0;
};

class MessageQueue : public std::enable_shared_from_this<MessageQueue> {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kPostLimit = 10000;
    static constexpr UINT kMinimumTimerPeriod = 10;

    // The calling thread's queue, made on first use and shut down when the
    // thread ends.
    static std::shared_ptr<MessageQueue> ForCurrentThread();
    // The calling thread's queue when it has one.
    static MessageQueue* CurrentOrNull();
    // The queue of the thread with this id while that thread runs.
    static std::shared_ptr<MessageQueue> ForThread(DWORD threadId);

    // Decides whether a message for `target` passes a window filter; the
    // window layer installs "the window or one of its descendants".
    static void SetWindowMatcher(bool (*matcher)(HWND filter, HWND target));

    explicit MessageQueue(DWORD threadId);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends a message. Fails (running the deleter at once) when the queue
    // holds kPostLimit messages or its thread has ended.
    bool Post(const MSG& msg, PayloadDeleter deleter = nullptr);
    void PostQuit(int exitCode);

    // Runs `work` on this queue's thread and returns its result; called from
    // another thread, which blocks meanwhile but keeps serving what is sent
    // to it. Returns 0 with *delivered false when this thread ends first or
    // the time-out (in ms; nullopt waits for ever) passes.
    LRESULT SendFrom(MessageQueue& sender, std::function<LRESULT()> work, std::optional<DWORD> timeoutMs = std::nullopt,
                     bool* delivered = nullptr);

    // Serves every message that other threads sent to this one.
    void ServeSends();

    // Looks for a message without blocking; removes it with PM_REMOVE.
    bool Peek(MSG& out, const MessageFilter& filter, UINT removeFlags);
    // Blocks until a message passes the filter. Returns false for WM_QUIT.
    bool Get(MSG& out, const MessageFilter& filter);
    // Blocks until a message passes the filter, something is sent to this
    // thread, or the time-out passes. True unless the time-out passed.
    bool WaitForInput(std::optional<DWORD> timeoutMs);
    // Waits for one of `handles` (or all of them) or for a message of the
    // QS_ kinds in `wakeMask`; WAIT_OBJECT_0 + count means a message.
    DWORD WaitWithObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask);
    // What is waiting, as QS_ bits.
    DWORD Status();

    // Removes the posted messages for which `match` is true, running their
    // deleters; returns how many.
    size_t Purge(const std::function<bool(const MSG&)>& match);
    size_t PostedCount();

    // Timers. A null window makes a thread timer: `id` is ignored and the
    // new id returned. The same (window, id) replaces the earlier timer.
    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    void KillTimersOf(HWND hwnd);
    std::optional<Clock::time_point> NextTimerDue();

    // Payloads of retrieved messages stay owned by the queue until their
    // message has been dispatched or the receiver adopts them.
    bool AdoptPayload(LPARAM lParam);
    void ReleasePayload(LPARAM lParam);
    void EnterDispatch() { ++dispatchDepth_; }
    void LeaveDispatch();

    // Hooks of a thread that waits in another event loop (see above).
    void SetWaitHooks(std::function<void(std::optional<Clock::time_point>)> wait, std::function<void()> wake);

    // Ends the queue: later posts fail, waiting senders are released with 0,
    // queued payloads are freed.
    void Shutdown();
    bool IsShutDown();
    DWORD ThreadId() const { return threadId_; }

private:
    struct Posted {
        MSG msg;
        PayloadDeleter deleter;
    };
    struct Sent {
        std::function<LRESULT()> work;
        std::shared_ptr<MessageQueue> sender;
        LRESULT result = 0;
        bool done = false;
        bool delivered = false;
    };
    struct TimerKey {
        HWND hwnd;
        UINT_PTR id;
        bool operator<(const TimerKey& o) const { return hwnd != o.hwnd ? hwnd < o.hwnd : id < o.id; }
    };
    struct Timer {
        UINT periodMs;
        TIMERPROC proc;
        Clock::time_point due;
    };

    static bool Passes(const MSG& msg, const MessageFilter& filter);
    static bool InRange(UINT message, const MessageFilter& filter);
    bool TakeMessage(MSG& out, const MessageFilter& filter, bool remove, std::unique_lock<std::mutex>& lock);
    void CompleteSent(const std::shared_ptr<Sent>& sent, LRESULT result, bool delivered);
    void Wake();
    void SignalWakeEvent();
    void FreeUndispatchedPayloads();
    void BlockUntil(std::optional<Clock::time_point> deadline, std::unique_lock<std::mutex>& lock);

    const DWORD threadId_;
    // Set whenever something arrives, for waits on platform objects.
    const HANDLE wakeEvent_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Posted> posted_;
    std::deque<std::shared_ptr<Sent>> inbox_;
    std::map<TimerKey, Timer> timers_;
    std::optional<int> quitCode_;
    bool shutDown_ = false;
    std::function<void(std::optional<Clock::time_point>)> waitHook_;
    std::function<void()> wakeHook_;
    // Touched by the owning thread only.
    std::vector<std::pair<LPARAM, PayloadDeleter>> retrievedPayloads_;
    int dispatchDepth_ = 0;
};

// Milliseconds of a steady clock, as stamped into MSG::time.
DWORD MessageTime();
// The calling thread's id (the platform's GetCurrentThreadId).
DWORD CurrentThreadIdForWindows();
