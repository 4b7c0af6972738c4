// The threads of a Service: the front desk of each mode and its workers.
#include "common/threads/Service.h"

#include "common/records/DataBlob.h"
#include "common/records/DataRecord.h"
#include "common/records/DataRecordTable.h"

#include <memory>
#include <new>

namespace {

constexpr DWORD kCodeRequest = 1;  // client to front desk; front desk to worker: serve this
constexpr DWORD kCodeReady = 2;    // worker to front desk; front desk to worker: quit
constexpr DWORD kCodeWorkerLost = 3;  // worker to front desk: an exception ends me, I left the table

constexpr ULONGLONG kStartCommand = 0;
constexpr ULONGLONG kStopCommand = 1;
constexpr ULONGLONG kPauseCommand = 2;

void Answer(DWORD sender, DWORD code, void* payload = nullptr)
{
    ThreadMessage answer;
    answer.code = code;
    answer.payload = payload;
    ThreadLib::Reply(sender, &answer);
}

// The three fields of a request record; false when it is malformed.
bool ReadRequest(const DataRecord* record, DWORD* count, const ULONGLONG** arguments, DWORD* requester)
{
    if (record == nullptr || record->GetFieldCount() < 3)
        return false;
    *count = static_cast<DWORD>(record->GetField(0).ToUInt64());
    *arguments = static_cast<const ULONGLONG*>(record->GetField(1).ToPointer());
    *requester = static_cast<DWORD>(record->GetField(2).ToUInt64());
    return *count != 0 && *arguments != nullptr;
}

void* IdAsItem(DWORD id)
{
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(id));
}

// Counts a thread in while it runs code of its service; a thread that
// begins after the service was destroyed finds no service and ends.
class InsideService {
public:
    explicit InsideService(void* handed)
    {
        std::unique_ptr<std::shared_ptr<service_detail::ThreadGate>> share(
            static_cast<std::shared_ptr<service_detail::ThreadGate>*>(handed));
        m_gate = std::move(*share);
        std::lock_guard<std::mutex> hold(m_gate->mutex);
        m_service = m_gate->service;
        if (m_service != nullptr)
            ++m_gate->inside;
    }
    ~InsideService()
    {
        if (m_service == nullptr)
            return;
        std::lock_guard<std::mutex> hold(m_gate->mutex);
        --m_gate->inside;
    }
    InsideService(const InsideService&) = delete;
    InsideService& operator=(const InsideService&) = delete;

    Service* Owner() const { return m_service; }

private:
    std::shared_ptr<service_detail::ThreadGate> m_gate;
    Service* m_service = nullptr;
};

// A terminated thread finds the library closed to it.
bool WasTerminated()
{
    return ThreadLib::IsThreadAlive(ThreadLib::GetCurrentThreadId()) == 0;
}

}  // namespace

DWORD Service::FrontDeskEntry(void* gateShare)
{
    InsideService inside(gateShare);
    return inside.Owner() != nullptr ? inside.Owner()->RunFrontDesk() : 0;
}

DWORD Service::PoolWorkerEntry(void* gateShare)
{
    InsideService inside(gateShare);
    return inside.Owner() != nullptr ? inside.Owner()->RunQueueWorker() : 0;
}

DWORD Service::BoundedWorkerEntry(void* gateShare)
{
    InsideService inside(gateShare);
    return inside.Owner() != nullptr ? inside.Owner()->RunQueueWorker() : 0;
}

DWORD Service::UnboundedWorkerEntry(void* gateShare)
{
    InsideService inside(gateShare);
    return inside.Owner() != nullptr ? inside.Owner()->RunUnboundedWorker() : 0;
}

DWORD Service::RunFrontDesk()
{
    OnFrontDeskEnter();
    ThreadMessage message;
    for (;;) {
        const DWORD sender = ThreadLib::Receive(&message);
        if (sender == 0) {
            if (WasTerminated())
                return 0;
            continue;
        }
        if (message.code == kCodeReady && m_mode >= MultiBoundedNonPool) {
            ServeReady(sender);
            continue;
        }
        if (message.code == kCodeWorkerLost && m_mode >= MultiBoundedNonPool) {
            Answer(sender, 1);
            ServeWorkerLost();
            continue;
        }
        auto* record = static_cast<DataRecord*>(message.payload);
        RequestFields request;
        if (message.code != kCodeRequest ||
            !ReadRequest(record, &request.count, &request.arguments, &request.requesterId) ||
            (m_mode <= MultiUnboundedNonPool && request.requesterId != sender)) {
            Answer(sender, 0);
            continue;
        }
        // Read before answering: the argument list is gone once the client
        // has its answer.
        const ULONGLONG command = request.arguments[0];
        if (command > kPauseCommand) {
            ServeWork(sender, record, request);
            continue;
        }
        DWORD threadResult = 0;
        if (ServeServiceCommand(sender, command, &threadResult))
            return threadResult;
    }
}

// Start, stop and pause. True when the front desk must end with threadResult.
bool Service::ServeServiceCommand(DWORD sender, ULONGLONG command, DWORD* threadResult)
{
    switch (command) {
    case kStartCommand: {
        m_paused = 0;
        if (m_mode <= MultiUnboundedNonPool)
            ThreadLib::SetThreadName(ThreadLib::GetCurrentThreadId(), m_name.GetText());
        const BOOL started = OnStart();
        if (!started)
            OnFrontDeskExit();
        Answer(sender, started);
        *threadResult = FALSE;
        return !started;
    }
    case kStopCommand: {
        const INT workersStopped = m_mode == SingleThreaded ? 1 : StopWorkers();
        const BOOL stopped = OnStop();
        OnFrontDeskExit();
        Answer(sender, workersStopped && stopped ? 1 : 0);
        *threadResult = TRUE;
        return true;
    }
    case kPauseCommand: {
        m_paused = 1;
        if (m_mode == SingleThreaded) {
            OnPause();
            Answer(sender, 1);
        } else {
            const INT workersPaused = PauseWorkers();
            const BOOL paused = OnPause();
            Answer(sender, workersPaused && paused ? 1 : 0);
        }
        return false;
    }
    default:
        return false;
    }
}

void Service::ServeWork(DWORD sender, DataRecord* record, const RequestFields& request)
{
    switch (m_mode) {
    case SingleThreaded:
        Answer(sender, HandleRequest(sender, request.count, request.arguments));
        return;
    case MultiUnboundedNonPool: {
        const CSimpleWString name = m_name.Concat(L"::Worker_MultiUnBoundedNonPool_ThreadFunc()");
        const DWORD worker = StartWorker(&UnboundedWorkerEntry, name.GetText());
        if (worker == 0) {
            Answer(sender, 0);
            return;
        }
        DataRecord handOver(3);
        handOver.SetField(0, DataBlob::FromUInt64(request.count));
        handOver.SetField(1, DataBlob::FromPointer(request.arguments));
        handOver.SetField(2, DataBlob::FromUInt64(request.requesterId));
        ThreadMessage message;
        message.code = kCodeRequest;
        message.payload = &handOver;
        const DWORD replier = ThreadLib::Send(worker, &message);
        // Taken: the worker now answers the client.
        if (replier != 0 && replier != ThreadLib::GetCurrentThreadId() && message.code != 0)
            return;
        Answer(sender, 0);
        return;
    }
    case MultiBoundedNonPool:
        if (!QueueRequest(record, sender)) {
            Answer(sender, 0);
            return;
        }
        if (GetWorkerCount() < m_maximumWorkers)
            StartBoundedWorker();
        return;
    case MultiStaticPool:
        if (!m_idleList->IsEmpty()) {
            if (!HandOverToIdleWorker(record))
                Answer(sender, 0);
            return;
        }
        if (!QueueRequest(record, sender))
            Answer(sender, 0);
        return;
    case MultiBoundedDynamicPool:
        if (!m_idleList->IsEmpty()) {
            if (!HandOverToIdleWorker(record))
                Answer(sender, 0);
            return;
        }
        if (!QueueRequest(record, sender)) {
            Answer(sender, 0);
            return;
        }
        if (GetWorkerCount() < m_maximumWorkers)
            StartPoolWorker();
        return;
    default:
        Answer(sender, 0);
        return;
    }
}

namespace {

// A request in the queue. The record lives on the client's stack while the
// client waits; a client terminated meanwhile has left it behind.
struct QueuedRequest {
    DataRecord* record;
    DWORD senderId;
};

}  // namespace

bool Service::QueueRequest(DataRecord* record, DWORD senderId)
{
    auto* entry = new (std::nothrow) QueuedRequest{record, senderId};
    if (entry == nullptr)
        return false;
    if (!m_requestQueue->AddTail(entry)) {
        delete entry;
        return false;
    }
    return true;
}

DataRecord* Service::TakeQueuedRequest()
{
    while (!m_requestQueue->IsEmpty()) {
        std::unique_ptr<QueuedRequest> entry(static_cast<QueuedRequest*>(m_requestQueue->RemoveHead()));
        if (ThreadLib::IsThreadAlive(entry->senderId) != 0)
            return entry->record;
    }
    return nullptr;
}

void Service::DropQueuedRequests()
{
    if (m_requestQueue == nullptr)
        return;
    while (!m_requestQueue->IsEmpty())
        delete static_cast<QueuedRequest*>(m_requestQueue->RemoveHead());
}

bool Service::HandOverToIdleWorker(DataRecord* record)
{
    const auto worker = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_idleList->RemoveHead()));
    ThreadMessage work;
    work.code = kCodeRequest;
    work.payload = record;
    return worker != 0 && ThreadLib::Reply(worker, &work) == 1;
}

void Service::ServeReady(DWORD worker)
{
    if (DataRecord* record = TakeQueuedRequest()) {
        Answer(worker, kCodeRequest, record);
        return;
    }
    if (m_mode == MultiBoundedNonPool) {
        RemoveWorker(worker);
        Answer(worker, kCodeReady);
        return;
    }
    // Left unanswered until work arrives.
    if (!m_idleList->AddTail(IdAsItem(worker))) {
        RemoveWorker(worker);
        Answer(worker, kCodeReady);
    }
}

// A worker that an exception ends takes its place in the table with it;
// requests may be waiting that only a new worker would take.
void Service::ServeWorkerLost()
{
    if (GetWorkerCount() >= m_maximumWorkers)
        return;
    // The static pool keeps its size; the others start a worker only for
    // requests that wait.
    if (m_mode == MultiStaticPool)
        StartPoolWorker();
    else if (m_requestQueue->IsEmpty())
        return;
    else if (m_mode == MultiBoundedDynamicPool)
        StartPoolWorker();
    else if (m_mode == MultiBoundedNonPool)
        StartBoundedWorker();
}

// Runs the handler; when an exception escapes it, the worker leaves the
// table (and, in the queued modes, says so to the front desk) before the
// thread library reports the exception and ends the thread. Otherwise the
// dead worker would count against the maximum for ever.
DWORD Service::HandleOnWorker(const RequestFields& request, bool tellFrontDesk)
{
    try {
        return HandleRequest(request.requesterId, request.count, request.arguments);
    } catch (...) {
        if (!WasTerminated()) {
            RemoveWorker(ThreadLib::GetCurrentThreadId());
            if (tellFrontDesk) {
                ThreadMessage lost;
                lost.code = kCodeWorkerLost;
                ThreadLib::Send(m_frontDeskId.load(), &lost);
            }
        }
        throw;
    }
}

DWORD Service::RunQueueWorker()
{
    OnWorkerEnter();
    const DWORD self = ThreadLib::GetCurrentThreadId();
    ThreadMessage message;
    for (;;) {
        message.code = kCodeReady;
        message.payload = nullptr;
        const DWORD replier = ThreadLib::Send(m_frontDeskId.load(), &message);
        if (replier == 0 || replier == self || message.code != kCodeRequest)
            break;
        RequestFields request;
        if (!ReadRequest(static_cast<DataRecord*>(message.payload), &request.count, &request.arguments,
                         &request.requesterId))
            continue;
        HandleOnWorker(request, true);
    }
    if (WasTerminated())
        return 0;
    // Usually the front desk has taken the entry out already; a front desk
    // that ended (a failed start, an exception) has not.
    RemoveWorker(self);
    OnWorkerExit();
    return 0;
}

DWORD Service::RunUnboundedWorker()
{
    OnWorkerEnter();
    const DWORD self = ThreadLib::GetCurrentThreadId();
    ThreadMessage message;
    const DWORD sender = ThreadLib::Receive(&message);
    RequestFields request;
    if (sender != 0 && sender == m_frontDeskId.load() && message.code == kCodeRequest &&
        ReadRequest(static_cast<DataRecord*>(message.payload), &request.count, &request.arguments,
                    &request.requesterId)) {
        ThreadMessage taken;
        taken.code = kCodeRequest;
        ThreadLib::Reply(sender, &taken);
        const DWORD result = HandleOnWorker(request, false);
        // A terminated worker was taken out of the table by StopWorkers and
        // must not wait on the table's locks any more.
        if (!WasTerminated()) {
            RemoveWorker(self);
            OnWorkerExit();
        }
        return result;
    }
    if (!WasTerminated()) {
        RemoveWorker(self);
        if (sender != 0)
            Answer(sender, 0);
        OnWorkerExit();
    }
    return 0;
}
