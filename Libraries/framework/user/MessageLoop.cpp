#include "framework/user/MessageLoop.h"

#include "framework/user/WindowThread.h"
#include "framework/user/Hooks.h"
#include "framework/user/InputRouter.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimerEvent>

#include <atomic>
#include <vector>

namespace {

struct ModalLoop {
    HWND window;
    QEventLoop* qtLoop;
    INT_PTR result;
    bool ended;
    bool quit;
};

struct IdleState {
    const std::function<bool(long)>* callback = nullptr;
    long count = 0;
    bool active = true;
};

thread_local std::vector<std::pair<int, MessageFilterProc>> t_filters;
thread_local int t_nextFilterId = 1;
thread_local std::vector<ModalLoop*> t_modalLoops;
thread_local IdleState t_idle;
thread_local int t_runDepth = 0;
// Qt loop level at which our own GetMessage waits, or -1.
thread_local int t_waitLoopLevel = -1;

bool IsIdleResettingMessage(const MSG& msg)
{
    if (msg.message == WM_PAINT || msg.message == WM_TIMER || msg.message == WM_KICKIDLE)
        return false;
    if (msg.message == WM_MOUSEMOVE) {
        static thread_local LPARAM lastPosition = -1;
        const bool moved = msg.lParam != lastPosition;
        lastPosition = msg.lParam;
        return moved;
    }
    return true;
}

thread_local std::function<bool(const MSG&)> t_idleMessageTest;

void NoteMessageForIdle(const MSG& msg)
{
    if (t_idleMessageTest ? t_idleMessageTest(msg) : IsIdleResettingMessage(msg)) {
        t_idle.active = true;
        t_idle.count = 0;
    }
}

// The innermost modal loop when it has not been ended yet.
ModalLoop* InnermostLiveModalLoop()
{
    return !t_modalLoops.empty() && !t_modalLoops.back()->ended ? t_modalLoops.back() : nullptr;
}

int QtLoopLevel() { return static_cast<int>(QThread::currentThread()->loopLevel()); }

class QueueBridge : public QObject {
public:
    static constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x3A1);

    explicit QueueBridge(std::shared_ptr<MessageQueue> queue) : queue_(std::move(queue)) {}

    // Any thread.
    void RequestWake()
    {
        bool expected = false;
        if (pending_.compare_exchange_strong(expected, true))
            QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }

    void ArmTimer()
    {
        if (timerId_) {
            killTimer(timerId_);
            timerId_ = 0;
        }
        auto next = queue_->NextTimerDue();
        if (!next)
            return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*next - MessageQueue::Clock::now()).count();
        timerId_ = startTimer(std::chrono::milliseconds(std::max<long long>(ms, 0)), Qt::PreciseTimer);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == kWakeEvent) {
            pending_ = false;
            Drain();
            return true;
        }
        if (e->type() == QEvent::Timer && static_cast<QTimerEvent*>(e)->timerId() == timerId_) {
            killTimer(timerId_);
            timerId_ = 0;
            Drain();
            return true;
        }
        return QObject::event(e);
    }

private:
    bool OurWaitIsInnermost() const { return t_waitLoopLevel >= 0 && t_waitLoopLevel == QtLoopLevel(); }

    void Drain()
    {
        queue_->ServeSends();
        if (!OurWaitIsInnermost()) {
            // Inside Qt's own loops (modal loops, drag and drop, file
            // dialogs) the posted messages are dispatched here. A bounded
            // batch keeps Qt's own events flowing under a message storm.
            //
            // Once the innermost modal loop has ended, what is still queued
            // belongs to the loop outside it, as does a quit that no live
            // modal loop of ours can take (inside Qt's own loops it waits
            // for our next GetMessage instead of being re-posted for ever).
            ModalLoop* live = InnermostLiveModalLoop();
            MSG msg;
            int budget = 1000;
            while (budget-- > 0 && queue_->Peek(msg, {}, PM_NOREMOVE)) {
                if (msg.message == WM_QUIT && !live)
                    break;
                if (!queue_->Peek(msg, {}, PM_REMOVE))
                    break;
                if (msg.message == WM_QUIT) {
                    HandleQuit(static_cast<int>(msg.wParam));
                    break;
                }
                PumpMessage(msg);
                if (live && live->ended) {
                    RequestWake();
                    break;
                }
            }
            if (budget <= 0)
                RequestWake();
            if (!t_modalLoops.empty() && queue_->Status() == 0) {
                HWND window = t_modalLoops.back()->window;
                if (IsWindow(window)) {
                    SendMessageW(window, WM_KICKIDLE, 0, 0);
                    if (HWND owner = GetWindow(window, GW_OWNER))
                        SendMessageW(owner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(window));
                }
            }
        }
        ArmTimer();
    }

    void HandleQuit(int code)
    {
        // A quit ends the innermost modal loop and is posted again for the
        // loops outside it.
        queue_->PostQuit(code);
        if (ModalLoop* loop = InnermostLiveModalLoop()) {
            loop->quit = true;
            loop->ended = true;
            if (loop->qtLoop)
                loop->qtLoop->exit(0);
        }
    }

    std::shared_ptr<MessageQueue> queue_;
    std::atomic<bool> pending_{false};
    int timerId_ = 0;
};

thread_local QueueBridge* t_bridge = nullptr;

void WaitInQt(std::optional<MessageQueue::Clock::time_point>)
{
    const int saved = t_waitLoopLevel;
    t_waitLoopLevel = QtLoopLevel();
    auto queue = MessageQueue::ForCurrentThread();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Idle work of the outermost loop, while nothing waits.
    if (t_idle.callback && t_idle.active && t_runDepth == 1 && t_modalLoops.empty() && t_waitLoopLevel == 0) {
        while (queue->Status() == 0) {
            if (!(*t_idle.callback)(t_idle.count++)) {
                t_idle.active = false;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    if (queue->Status() == 0) {
        t_bridge->ArmTimer();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    t_waitLoopLevel = saved;
}

} // namespace

void AttachQueueToQt()
{
    if (t_bridge || !OnGuiThread())
        return;
    auto queue = MessageQueue::ForCurrentThread();
    t_bridge = new QueueBridge(queue);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { t_bridge = nullptr; });
    QueueBridge* bridge = t_bridge;
    queue->SetWaitHooks(WaitInQt, [bridge] { bridge->RequestWake(); });
    bridge->RequestWake();
    InstallInputRouter();
}

int AddThreadMessageFilter(MessageFilterProc filter)
{
    const int id = t_nextFilterId++;
    t_filters.emplace_back(id, std::move(filter));
    return id;
}

void RemoveThreadMessageFilter(int id)
{
    std::erase_if(t_filters, [id](const auto& f) { return f.first == id; });
}

bool PreTranslateThreadMessage(MSG& msg)
{
    // Newest first; a copy, since a filter may add or remove filters.
    const auto filters = t_filters;
    for (auto it = filters.rbegin(); it != filters.rend(); ++it)
        if (it->second(msg))
            return true;
    return false;
}

void PumpMessage(MSG& msg)
{
    NoteMessageForIdle(msg);
    // The message's payload must outlive any nested loop that a filter runs
    // (a thread message's handler that shows a dialog, say): counted as a
    // dispatch, the nested retrievals leave it alone.
    MessageQueue* queue = MessageQueue::CurrentOrNull();
    if (queue)
        queue->EnterDispatch();
    if (!PreTranslateThreadMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (queue)
        queue->LeaveDispatch();
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const std::wstring text = InputState::TextOfKeyMessage(*msg);
    if (text.empty())
        return FALSE;
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    for (wchar_t ch : text)
        PostMessageW(msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

void PumpWaitingMessages()
{
    AttachQueueToQt();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        PumpMessage(msg);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool IsDefaultIdleMessage(const MSG& msg) { return IsIdleResettingMessage(msg); }

void SetThreadIdleMessageTest(std::function<bool(const MSG&)> test) { t_idleMessageTest = std::move(test); }

int RunMessageLoop(const std::function<bool(long)>& idle)
{
    AttachQueueToQt();
    const IdleState saved = t_idle;
    ++t_runDepth;
    if (t_runDepth == 1) {
        t_idle.callback = idle ? &idle : nullptr;
        t_idle.active = true;
        t_idle.count = 0;
    }
    MSG msg;
    int code = 0;
    for (;;) {
        // Worker threads idle here; the GUI thread idles inside its wait.
        if (!t_bridge && t_runDepth == 1 && idle) {
            while (t_idle.active && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                if (!idle(t_idle.count++))
                    t_idle.active = false;
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            code = static_cast<int>(msg.wParam);
            break;
        }
        if (got < 0)
            continue;
        PumpMessage(msg);
    }
    --t_runDepth;
    t_idle = saved;
    return code;
}

INT_PTR RunModalLoop(HWND window)
{
    if (!IsWindow(window))
        return -1;
    AttachQueueToQt();
    ModalLoop loop{window, nullptr, 0, false, false};
    t_modalLoops.push_back(&loop);
    if (t_bridge) {
        QEventLoop qtLoop;
        loop.qtLoop = &qtLoop;
        t_bridge->RequestWake();
        if (!loop.ended)
            qtLoop.exec(QEventLoop::AllEvents);
    } else {
        MSG msg;
        while (!loop.ended) {
            if (!GetMessageW(&msg, nullptr, 0, 0)) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                loop.quit = true;
                break;
            }
            PumpMessage(msg);
            if (!loop.ended && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && IsWindow(window))
                SendMessageW(window, WM_KICKIDLE, 0, 0);
        }
    }
    std::erase(t_modalLoops, &loop);
    return loop.quit ? -1 : loop.result;
}

BOOL EndModalLoop(HWND window, INT_PTR result)
{
    for (ModalLoop* loop : t_modalLoops) {
        if (loop->window != window || loop->ended)
            continue;
        loop->result = result;
        loop->ended = true;
        if (loop->qtLoop)
            loop->qtLoop->exit(0);
        return TRUE;
    }
    return FALSE;
}

bool IsInModalLoop(HWND window)
{
    for (ModalLoop* loop : t_modalLoops)
        if (loop->window == window && !loop->ended)
            return true;
    return false;
}
