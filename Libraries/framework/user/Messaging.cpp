#include "framework/user/Messaging.h"

#include "framework/user/WindowThread.h"
#include "framework/user/Hooks.h"
#include "framework/user/InputRouter.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include "framework/win/WindowErrors.h"
#include "platform/Sync.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <map>
#include <mutex>

namespace {

LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto entry = WindowTable::Find(hwnd);
    if (!entry || !entry->proc)
        return 0;
    WNDPROC proc = entry->proc;
    entry.reset(); // the procedure may destroy the window
    return proc(hwnd, message, wParam, lParam);
}

MessageFilter FilterOf(HWND hwnd, UINT first, UINT last) { return MessageFilter{hwnd, first, last}; }

bool WindowFilterIsValid(HWND hwnd)
{
    return !hwnd || hwnd == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) || WindowTable::Find(hwnd);
}

} // namespace

LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                            DWORD_PTR* result)
{
    auto entry = WindowTable::Find(hwnd);
    if (!entry) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    auto self = MessageQueue::ForCurrentThread();
    if (entry->queue == self) {
        entry.reset();
        LRESULT r = Deliver(hwnd, message, wParam, lParam);
        if (result)
            *result = static_cast<DWORD_PTR>(r);
        return 1;
    }
    bool delivered = false;
    std::optional<DWORD> timeout;
    if (timeoutMs != 0xFFFFFFFFu)
        timeout = timeoutMs;
    auto queue = entry->queue;
    entry.reset();
    LRESULT r = queue->SendFrom(
        *self, [=] { return Deliver(hwnd, message, wParam, lParam); }, timeout, &delivered);
    if (result)
        *result = static_cast<DWORD_PTR>(r);
    return delivered ? 1 : 0;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(hwnd, message, wParam, lParam, 0, 0xFFFFFFFFu, &result);
    return static_cast<LRESULT>(result);
}

BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto entry = WindowTable::Find(hwnd);
    if (!entry)
        return FALSE;
    if (entry->queue.get() == MessageQueue::CurrentOrNull()) {
        entry.reset();
        Deliver(hwnd, message, wParam, lParam);
        return TRUE;
    }
    return entry->queue->Post(MSG{hwnd, message, wParam, lParam, 0, {}, 0}) ? TRUE : FALSE;
}

BOOL PostMessageWithPayload(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter)
{
    if (!hwnd)
        return MessageQueue::ForCurrentThread()->Post(MSG{nullptr, message, wParam, lParam, 0, {}, 0}, deleter);
    auto entry = WindowTable::Find(hwnd);
    if (!entry || entry->destroying) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        if (deleter)
            deleter(lParam);
        return FALSE;
    }
    return entry->queue->Post(MSG{hwnd, message, wParam, lParam, 0, {}, 0}, deleter) ? TRUE : FALSE;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : WindowTable::All()) {
            auto entry = WindowTable::Find(top);
            if (entry && !entry->parent && !entry->messageOnly)
                entry->queue->Post(MSG{top, message, wParam, lParam, 0, {}, 0});
        }
        return TRUE;
    }
    return PostMessageWithPayload(hwnd, message, wParam, lParam, nullptr);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto queue = threadId == CurrentThreadIdForWindows() ? MessageQueue::ForCurrentThread()
                                                          : MessageQueue::ForThread(threadId);
    return queue && queue->Post(MSG{nullptr, message, wParam, lParam, 0, {}, 0}) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) { MessageQueue::ForCurrentThread()->PostQuit(exitCode); }

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last)
{
    if (!msg || !WindowFilterIsValid(hwnd))
        return -1;
    const bool gotMessage = MessageQueue::ForCurrentThread()->Get(*msg, FilterOf(hwnd, first, last));
    CallHookChain(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(msg), nullptr);
    return gotMessage ? TRUE : FALSE;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags)
{
    if (!msg || !WindowFilterIsValid(hwnd))
        return FALSE;
    if (!MessageQueue::ForCurrentThread()->Peek(*msg, FilterOf(hwnd, first, last), removeFlags))
        return FALSE;
    CallHookChain(WH_GETMESSAGE, HC_ACTION, removeFlags & PM_REMOVE, reinterpret_cast<LPARAM>(msg), nullptr);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (!msg->hwnd || IsWindow(msg->hwnd))
            proc(msg->hwnd, WM_TIMER, msg->wParam, MessageTime());
        return 0;
    }
    MessageQueue* queue = MessageQueue::CurrentOrNull();
    LRESULT result = 0;
    // Re-validated here: the window may have died while the message waited
    // or during an earlier handler's nested loop.
    if (msg->hwnd && WindowTable::Find(msg->hwnd)) {
        if (queue)
            queue->EnterDispatch();
        result = Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        if (queue)
            queue->LeaveDispatch();
    }
    if (queue)
        queue->ReleasePayload(msg->lParam);
    return result;
}

BOOL WaitMessage()
{
    MessageQueue::ForCurrentThread()->WaitForInput(std::nullopt);
    return TRUE;
}

namespace {

// The GUI thread's input comes through Qt's own event queue: the wait hands
// Qt its events between short looks at the objects and the message queue,
// so the windows keep taking input and painting while the thread waits.
DWORD WaitOnGuiThread(MessageQueue& queue, DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs,
                      DWORD wakeMask)
{
    using Clock = std::chrono::steady_clock;
    constexpr DWORD kSliceMs = 5;
    const auto start = Clock::now();
    for (;;) {
        if (count) {
            const DWORD r = WaitForMultipleObjects(count, handles, waitAll, 0);
            if (r != static_cast<DWORD>(WAIT_TIMEOUT))
                return r;
        }
        if (queue.WaitWithObjects(0, nullptr, FALSE, 0, wakeMask) == WAIT_OBJECT_0)
            return WAIT_OBJECT_0 + count;
        const unsigned long long inputBefore = RoutedInputCount();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if ((wakeMask & QS_INPUT) && RoutedInputCount() != inputBefore)
            return WAIT_OBJECT_0 + count; // input arrived (and has been handled)
        DWORD slice = kSliceMs;
        if (timeoutMs != INFINITE) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent >= timeoutMs)
                return static_cast<DWORD>(WAIT_TIMEOUT);
            slice = std::min<DWORD>(slice, timeoutMs - static_cast<DWORD>(spent));
        }
        if (count) {
            const DWORD r = WaitForMultipleObjects(count, handles, waitAll, slice);
            if (r != static_cast<DWORD>(WAIT_TIMEOUT))
                return r;
        } else {
            QThread::msleep(slice);
        }
    }
}

} // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask)
{
    MessageQueue& queue = *MessageQueue::ForCurrentThread();
    if (!OnGuiThread() || count > MAXIMUM_WAIT_OBJECTS - 1 || (count && !handles))
        return queue.WaitWithObjects(count, handles, waitAll, timeoutMs, wakeMask);
    return WaitOnGuiThread(queue, count, handles, waitAll, timeoutMs, wakeMask);
}

DWORD GetQueueStatus(UINT flags) { return MessageQueue::ForCurrentThread()->Status() & flags; }

DWORD GetMessageTime() { return MessageTime(); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (!hwnd)
        return MessageQueue::ForCurrentThread()->SetTimer(nullptr, 0, elapseMs, proc);
    auto entry = WindowTable::Find(hwnd);
    if (!entry || entry->queue.get() != MessageQueue::CurrentOrNull())
        return 0;
    return entry->queue->SetTimer(hwnd, id, elapseMs, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    MessageQueue* queue = MessageQueue::CurrentOrNull();
    return queue && queue->KillTimer(hwnd, id) ? TRUE : FALSE;
}

namespace {
struct NameTable {
    std::mutex mutex;
    std::map<std::wstring, UINT> numbers; // by folded name
    std::map<UINT, std::wstring> names;   // as first registered
};
NameTable& Names()
{
    static NameTable table;
    return table;
}
} // namespace

UINT RegisterWindowMessageW(LPCWSTR name)
{
    if (!name || !*name)
        return 0;
    std::wstring key = name;
    for (auto& ch : key)
        ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    auto it = table.numbers.find(key);
    if (it != table.numbers.end())
        return it->second;
    const UINT number = WM_REGISTERED_FIRST + static_cast<UINT>(table.numbers.size());
    if (number > 0xFFFF)
        return 0;
    table.numbers.emplace(key, number);
    table.names.emplace(number, name);
    return number;
}

std::wstring RegisteredNameOf(UINT number)
{
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    auto it = table.names.find(number);
    return it == table.names.end() ? std::wstring() : it->second;
}
