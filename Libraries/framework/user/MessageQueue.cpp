#include "framework/user/MessageQueue.h"

#include "framework/win/Messages.h"
#include "framework/win/WindowErrors.h"
#include "platform/Handle.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace {

bool (*g_windowMatcher)(HWND, HWND) = [](HWND filter, HWND target) { return filter == target; };

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<DWORD, std::weak_ptr<MessageQueue>>& Registry()
{
    static std::unordered_map<DWORD, std::weak_ptr<MessageQueue>> registry;
    return registry;
}

// Owns the thread's queue; shuts it down when the thread ends so that
// senders waiting on it are released and its payloads are freed.
struct QueueHolder {
    std::shared_ptr<MessageQueue> queue;
    ~QueueHolder()
    {
        if (!queue)
            return;
        queue->Shutdown();
        std::lock_guard lock(RegistryMutex());
        Registry().erase(queue->ThreadId());
    }
};

thread_local QueueHolder t_holder;

HWND ThreadOnlyFilter() { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)); }

} // namespace

DWORD MessageTime()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD CurrentThreadIdForWindows() { return GetCurrentThreadId(); }

std::shared_ptr<MessageQueue> MessageQueue::ForCurrentThread()
{
    if (!t_holder.queue) {
        t_holder.queue = std::make_shared<MessageQueue>(CurrentThreadIdForWindows());
        std::lock_guard lock(RegistryMutex());
        Registry()[t_holder.queue->ThreadId()] = t_holder.queue;
    }
    return t_holder.queue;
}

MessageQueue* MessageQueue::CurrentOrNull() { return t_holder.queue.get(); }

std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId)
{
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(threadId);
    return it == Registry().end() ? nullptr : it->second.lock();
}

void MessageQueue::SetWindowMatcher(bool (*matcher)(HWND, HWND)) { g_windowMatcher = matcher; }

MessageQueue::MessageQueue(DWORD threadId)
    : threadId_(threadId), wakeEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

MessageQueue::~MessageQueue()
{
    Shutdown();
    if (wakeEvent_)
        CloseHandle(wakeEvent_);
}

bool MessageQueue::Post(const MSG& msg, PayloadDeleter deleter)
{
    std::function<void()> wake;
    bool accepted = false;
    {
        std::lock_guard lock(mutex_);
        if (!shutDown_ && posted_.size() < kPostLimit) {
            MSG stamped = msg;
            stamped.time = MessageTime();
            posted_.push_back(Posted{stamped, deleter});
            changed_.notify_all();
            SignalWakeEvent();
            wake = wakeHook_;
            accepted = true;
        }
    }
    if (!accepted) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        // A refused payload is freed here, outside the lock: its deleter
        // may post again.
        if (deleter)
            deleter(msg.lParam);
        return false;
    }
    if (wake)
        wake();
    return true;
}

void MessageQueue::PostQuit(int exitCode)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        quitCode_ = exitCode;
        changed_.notify_all();
        SignalWakeEvent();
        wake = wakeHook_;
    }
    if (wake)
        wake();
}

void MessageQueue::Wake()
{
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        changed_.notify_all();
        SignalWakeEvent();
        wake = wakeHook_;
    }
    if (wake)
        wake();
}

LRESULT MessageQueue::SendFrom(MessageQueue& sender, std::function<LRESULT()> work, std::optional<DWORD> timeoutMs,
                               bool* delivered)
{
    if (delivered)
        *delivered = false;
    if (&sender == this) {
        LRESULT result = work();
        if (delivered)
            *delivered = true;
        return result;
    }
    auto sent = std::make_shared<Sent>();
    sent->work = std::move(work);
    sent->sender = sender.shared_from_this();
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return 0;
        inbox_.push_back(sent);
    }
    Wake();

    std::optional<Clock::time_point> deadline;
    if (timeoutMs)
        deadline = Clock::now() + std::chrono::milliseconds(*timeoutMs);
    std::unique_lock lock(sender.mutex_);
    while (!sent->done) {
        // While blocked, serve what others send to this thread, so that two
        // threads sending to each other never deadlock.
        if (!sender.inbox_.empty()) {
            lock.unlock();
            sender.ServeSends();
            lock.lock();
            continue;
        }
        if (deadline) {
            if (sender.changed_.wait_until(lock, *deadline) == std::cv_status::timeout && !sent->done &&
                sender.inbox_.empty())
                return 0;
        } else {
            sender.changed_.wait(lock);
        }
    }
    if (delivered)
        *delivered = sent->delivered;
    return sent->result;
}

void MessageQueue::CompleteSent(const std::shared_ptr<Sent>& sent, LRESULT result, bool delivered)
{
    std::lock_guard lock(sent->sender->mutex_);
    sent->result = result;
    sent->delivered = delivered;
    sent->done = true;
    sent->sender->changed_.notify_all();
}

void MessageQueue::ServeSends()
{
    for (;;) {
        std::shared_ptr<Sent> sent;
        {
            std::lock_guard lock(mutex_);
            if (inbox_.empty())
                return;
            sent = std::move(inbox_.front());
            inbox_.pop_front();
        }
        LRESULT result = sent->work();
        CompleteSent(sent, result, true);
    }
}

bool MessageQueue::InRange(UINT message, const MessageFilter& filter)
{
    if (filter.first == 0 && filter.last == 0)
        return true;
    return message >= filter.first && message <= filter.last;
}

bool MessageQueue::Passes(const MSG& msg, const MessageFilter& filter)
{
    if (!InRange(msg.message, filter))
        return false;
    if (!filter.hwnd)
        return true;
    if (filter.hwnd == ThreadOnlyFilter())
        return msg.hwnd == nullptr;
    return msg.hwnd && g_windowMatcher(filter.hwnd, msg.hwnd);
}

bool MessageQueue::TakeMessage(MSG& out, const MessageFilter& filter, bool remove, std::unique_lock<std::mutex>&)
{
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (!Passes(it->msg, filter))
            continue;
        out = it->msg;
        if (remove) {
            if (it->deleter)
                retrievedPayloads_.emplace_back(it->msg.lParam, it->deleter);
            posted_.erase(it);
        }
        return true;
    }
    if (quitCode_ && InRange(WM_QUIT, filter)) {
        out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*quitCode_), 0, MessageTime(), {}, 0};
        if (remove)
            quitCode_.reset();
        return true;
    }
    if (!InRange(WM_TIMER, filter))
        return false;
    const auto now = Clock::now();
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due > now)
            continue;
        MSG probe{it->first.hwnd, WM_TIMER, 0, 0, 0, {}, 0};
        if (!Passes(probe, filter))
            continue;
        if (due == timers_.end() || it->second.due < due->second.due)
            due = it;
    }
    if (due == timers_.end())
        return false;
    out = MSG{due->first.hwnd, WM_TIMER, due->first.id, reinterpret_cast<LPARAM>(due->second.proc), MessageTime(), {}, 0};
    if (remove)
        due->second.due = now + std::chrono::milliseconds(due->second.periodMs);
    return true;
}

bool MessageQueue::Peek(MSG& out, const MessageFilter& filter, UINT removeFlags)
{
    ServeSends();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (remove && dispatchDepth_ == 0)
        FreeUndispatchedPayloads();
    std::unique_lock lock(mutex_);
    return TakeMessage(out, filter, remove, lock);
}

void MessageQueue::BlockUntil(std::optional<Clock::time_point> deadline, std::unique_lock<std::mutex>& lock)
{
    if (waitHook_) {
        auto wait = waitHook_;
        lock.unlock();
        wait(deadline);
        lock.lock();
        return;
    }
    if (deadline)
        changed_.wait_until(lock, *deadline);
    else
        changed_.wait(lock);
}

bool MessageQueue::Get(MSG& out, const MessageFilter& filter)
{
    if (dispatchDepth_ == 0)
        FreeUndispatchedPayloads();
    for (;;) {
        ServeSends();
        std::unique_lock lock(mutex_);
        if (TakeMessage(out, filter, true, lock))
            return out.message != WM_QUIT;
        if (shutDown_) {
            out = MSG{nullptr, WM_QUIT, 0, 0, MessageTime(), {}, 0};
            return false;
        }
        if (!inbox_.empty())
            continue;
        std::optional<Clock::time_point> next;
        for (const auto& [key, timer] : timers_)
            if (!next || timer.due < *next)
                next = timer.due;
        BlockUntil(next, lock);
    }
}

bool MessageQueue::WaitForInput(std::optional<DWORD> timeoutMs)
{
    std::optional<Clock::time_point> deadline;
    if (timeoutMs)
        deadline = Clock::now() + std::chrono::milliseconds(*timeoutMs);
    for (;;) {
        std::unique_lock lock(mutex_);
        if (!inbox_.empty() || !posted_.empty() || quitCode_ || shutDown_)
            return true;
        std::optional<Clock::time_point> wakeAt = deadline;
        const auto now = Clock::now();
        for (const auto& [key, timer] : timers_) {
            if (timer.due <= now)
                return true;
            if (!wakeAt || timer.due < *wakeAt)
                wakeAt = timer.due;
        }
        if (deadline && now >= *deadline)
            return false;
        BlockUntil(wakeAt, lock);
    }
}

DWORD MessageQueue::Status()
{
    std::lock_guard lock(mutex_);
    DWORD status = 0;
    if (!posted_.empty() || quitCode_)
        status |= QS_POSTMESSAGE;
    if (!inbox_.empty())
        status |= QS_SENDMESSAGE;
    const auto now = Clock::now();
    for (const auto& [key, timer] : timers_)
        if (timer.due <= now)
            status |= QS_TIMER;
    return status;
}

size_t MessageQueue::Purge(const std::function<bool(const MSG&)>& match)
{
    std::vector<Posted> removed;
    {
        std::lock_guard lock(mutex_);
        auto keep = std::stable_partition(posted_.begin(), posted_.end(), [&](const Posted& p) { return !match(p.msg); });
        removed.assign(keep, posted_.end());
        posted_.erase(keep, posted_.end());
    }
    for (const Posted& p : removed)
        if (p.deleter)
            p.deleter(p.msg.lParam);
    return removed.size();
}

size_t MessageQueue::PostedCount()
{
    std::lock_guard lock(mutex_);
    return posted_.size();
}

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    static std::atomic<UINT_PTR> nextThreadTimerId{0x7F00};
    if (!hwnd)
        id = nextThreadTimerId.fetch_add(1);
    const UINT period = std::clamp<UINT>(elapseMs, kMinimumTimerPeriod, 0x7FFFFFFFu);
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return 0;
        timers_[TimerKey{hwnd, id}] = Timer{period, proc, Clock::now() + std::chrono::milliseconds(period)};
    }
    Wake();
    return id == 0 ? 1 : id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id)
{
    std::lock_guard lock(mutex_);
    return timers_.erase(TimerKey{hwnd, id}) > 0;
}

void MessageQueue::KillTimersOf(HWND hwnd)
{
    std::lock_guard lock(mutex_);
    std::erase_if(timers_, [hwnd](const auto& entry) { return entry.first.hwnd == hwnd; });
}

std::optional<MessageQueue::Clock::time_point> MessageQueue::NextTimerDue()
{
    std::lock_guard lock(mutex_);
    std::optional<Clock::time_point> next;
    for (const auto& [key, timer] : timers_)
        if (!next || timer.due < *next)
            next = timer.due;
    return next;
}

bool MessageQueue::AdoptPayload(LPARAM lParam)
{
    auto it = std::find_if(retrievedPayloads_.begin(), retrievedPayloads_.end(),
                           [lParam](const auto& p) { return p.first == lParam; });
    if (it == retrievedPayloads_.end())
        return false;
    retrievedPayloads_.erase(it);
    return true;
}

void MessageQueue::ReleasePayload(LPARAM lParam)
{
    auto it = std::find_if(retrievedPayloads_.begin(), retrievedPayloads_.end(),
                           [lParam](const auto& p) { return p.first == lParam; });
    if (it == retrievedPayloads_.end())
        return;
    PayloadDeleter deleter = it->second;
    retrievedPayloads_.erase(it);
    deleter(lParam);
}

void MessageQueue::LeaveDispatch()
{
    if (dispatchDepth_ > 0)
        --dispatchDepth_;
}

void MessageQueue::FreeUndispatchedPayloads()
{
    auto payloads = std::move(retrievedPayloads_);
    retrievedPayloads_.clear();
    for (const auto& [lParam, deleter] : payloads)
        deleter(lParam);
}

void MessageQueue::SetWaitHooks(std::function<void(std::optional<Clock::time_point>)> wait, std::function<void()> wake)
{
    std::lock_guard lock(mutex_);
    waitHook_ = std::move(wait);
    wakeHook_ = std::move(wake);
}

void MessageQueue::Shutdown()
{
    std::deque<std::shared_ptr<Sent>> inbox;
    std::deque<Posted> posted;
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return;
        shutDown_ = true;
        inbox.swap(inbox_);
        posted.swap(posted_);
        timers_.clear();
        waitHook_ = nullptr;
        wakeHook_ = nullptr;
        changed_.notify_all();
    }
    for (const auto& sent : inbox)
        CompleteSent(sent, 0, false);
    for (const Posted& p : posted)
        if (p.deleter)
            p.deleter(p.msg.lParam);
    FreeUndispatchedPayloads();
}

bool MessageQueue::IsShutDown()
{
    std::lock_guard lock(mutex_);
    return shutDown_;
}

void MessageQueue::SignalWakeEvent()
{
    if (wakeEvent_)
        SetEvent(wakeEvent_);
}

DWORD MessageQueue::WaitWithObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask)
{
    if (count > MAXIMUM_WAIT_OBJECTS - 1 || (count && !handles) || !wakeEvent_) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    const auto start = Clock::now();
    std::vector<HANDLE> all(handles, handles + count);
    all.push_back(wakeEvent_);
    for (;;) {
        // Reset first, then look: a message arriving in between sets the
        // event again, so none is missed.
        ResetEvent(wakeEvent_);
        ServeSends();
        if (Status() & wakeMask)
            return WAIT_OBJECT_0 + count;
        DWORD slice = timeoutMs;
        if (timeoutMs != INFINITE) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent >= timeoutMs)
                return static_cast<DWORD>(WAIT_TIMEOUT);
            slice = timeoutMs - static_cast<DWORD>(spent);
        }
        if (auto next = NextTimerDue()) {
            const auto untilTimer =
                std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now()).count());
            slice = std::min<DWORD>(slice, static_cast<DWORD>(std::min<long long>(untilTimer + 1, 0x7FFFFFFF)));
        }
        if (waitAll && count > 0) {
            // All the objects, or any message: look at the objects alone
            // in short slices so that messages are still seen.
            const DWORD r = WaitForMultipleObjects(count, handles, TRUE, std::min<DWORD>(slice, 10));
            if (r != static_cast<DWORD>(WAIT_TIMEOUT))
                return r;
            continue;
        }
        const DWORD r = WaitForMultipleObjects(count + 1, all.data(), FALSE, slice);
        if (r == WAIT_OBJECT_0 + count || r == static_cast<DWORD>(WAIT_TIMEOUT))
            continue;
        return r;
    }
}
