#include "common/threads/Service.h"

#include "common/records/DataBlob.h"
#include "common/records/DataRecord.h"
#include "common/records/DataRecordTable.h"
#include "platform/Thread.h"

#include <memory>
#include <new>

namespace {

constexpr DWORD kDefaultMaximumWorkers = 20;
constexpr DWORD kWorkerTableColumns = 4;
// How long the destructor waits for the service's threads to leave its code.
constexpr DWORD kThreadExitWaitMs = 5000;

constexpr ULONGLONG kStartCommand = 0;
constexpr ULONGLONG kStopCommand = 1;
constexpr ULONGLONG kPauseCommand = 2;

}  // namespace

Service::Service(const wchar_t* name, DWORD mode, DWORD maximumWorkers)
    : m_name(name), m_mode(mode), m_maximumWorkers(0), m_threadGate(std::make_shared<service_detail::ThreadGate>())
{
    if (mode >= MultiBoundedNonPool)
        m_maximumWorkers = maximumWorkers != 0 ? maximumWorkers : kDefaultMaximumWorkers;
    m_threadGate->service = this;
}

Service::~Service()
{
    // Terminated threads of this service may still be on their way out of
    // its code; its members must outlive them. A thread stopped before it
    // began is not waited for: it never enters.
    for (DWORD waited = 0;; ++waited) {
        std::unique_lock<std::mutex> hold(m_threadGate->mutex);
        if (m_threadGate->inside == 0 || waited >= kThreadExitWaitMs) {
            m_threadGate->service = nullptr;
            break;
        }
        hold.unlock();
        Sleep(1);
    }
    delete m_workerTable;
    DropQueuedRequests();
    delete m_requestQueue;
    delete m_idleList;
}

BOOL Service::OnStart() { return TRUE; }
BOOL Service::OnPause() { return TRUE; }
BOOL Service::OnStop() { return TRUE; }
void Service::OnFrontDeskEnter() {}
void Service::OnFrontDeskExit() {}
void Service::OnWorkerEnter() {}
void Service::OnWorkerExit() {}

DWORD Service::HandleRequest(DWORD, DWORD, const ULONGLONG*)
{
    return TRUE;
}

INT Service::IsStarted()
{
    return m_started.load();
}

DWORD Service::GetWorkerCount() const
{
    return m_workerTable != nullptr ? m_workerTable->GetCount() : 0;
}

// ---------------------------------------------------------------- client side

DWORD Service::RequestList(DWORD count, const ULONGLONG* arguments, bool* answered)
{
    if (answered != nullptr)
        *answered = false;
    if (count == 0 || arguments == nullptr)
        return 0;
    if (m_paused.load() && arguments[0] != kStopCommand)
        return 0;
    const DWORD frontDesk = m_frontDeskId.load();
    if (frontDesk == 0)
        return 0;
    const DWORD self = ThreadLib::GetCurrentThreadId();
    DataRecord record(3);
    record.SetField(0, DataBlob::FromUInt64(count));
    record.SetField(1, DataBlob::FromPointer(arguments));
    record.SetField(2, DataBlob::FromUInt64(self));
    ThreadMessage message;
    message.code = 1;
    message.payload = &record;
    const DWORD replier = ThreadLib::Send(frontDesk, &message);
    // A request dropped by a stop, or left behind by a front desk that
    // ended, comes back with the caller's own id: that is no answer.
    if (replier == 0 || replier == self)
        return 0;
    if (answered != nullptr)
        *answered = true;
    return message.code;
}

DWORD Service::Start(DWORD bucketCount)
{
    if (m_started.load() || m_mode > MultiBoundedDynamicPool)
        return 0;
    if (m_mode != SingleThreaded && m_workerTable == nullptr) {
        m_workerTable = new (std::nothrow) DataRecordTable(kWorkerTableColumns, bucketCount != 0 ? bucketCount : 1);
        if (m_workerTable == nullptr)
            return 0;
    }
    if (m_mode >= MultiStaticPool && m_idleList == nullptr) {
        m_idleList = new (std::nothrow) PtrList;
        if (m_idleList == nullptr)
            return 0;
    }
    if (m_mode >= MultiBoundedNonPool && m_requestQueue == nullptr) {
        m_requestQueue = new (std::nothrow) PtrList;
        if (m_requestQueue == nullptr)
            return 0;
    }

    // What an earlier front desk that ended without a stop (a failed start,
    // an exception) left behind names workers and clients it no longer
    // serves; the clients were let go when it ended.
    if (m_idleList != nullptr)
        m_idleList->RemoveAll();
    DropQueuedRequests();

    static const wchar_t* const kFrontDeskNames[] = {
        L"Service::FrontDesk_SingleThreaded_ThreadFunc()",
        L"Service::FrontDesk_MultiUnboundedNonpool_ThreadFunc()",
        L"Service::FrontDesk_MultiBoundedNonpool_ThreadFunc()",
        L"Service::FrontDesk_MultiStaticPool_ThreadFunc",
        L"Service::FrontDesk_MultiBoundedDynamicPool_ThreadFunc()",
    };
    const DWORD frontDesk = CreateServiceThread(&FrontDeskEntry);
    if (frontDesk == 0)
        return 0;
    m_frontDeskId = frontDesk;
    ThreadLib::SetThreadName(frontDesk, kFrontDeskNames[m_mode]);
    if (m_mode == MultiStaticPool) {
        for (DWORD i = 0; i < m_maximumWorkers; ++i)
            StartPoolWorker();
    }
    ThreadLib::ResumeThread(frontDesk);

    const ULONGLONG start[] = {kStartCommand};
    const DWORD result = RequestList(1, start);
    m_started = static_cast<LONG>(result);
    return result;
}

INT Service::Pause()
{
    if (m_paused.load())
        return 0;
    const ULONGLONG pause[] = {kPauseCommand};
    return static_cast<INT>(RequestList(1, pause));
}

INT Service::Stop()
{
    const ULONGLONG stop[] = {kStopCommand};
    bool answered = false;
    RequestList(1, stop, &answered);
    if (!answered) {
        // A front desk that still runs (the caller could not reach it, say
        // from a thread the thread library does not know) owns the queue,
        // the idle list and the workers: nothing of them is touched here.
        // A caller that was terminated (say a worker that asked for the stop
        // and was ended by it) learns nothing true from the thread library
        // any more and must not take the front desk's part either.
        if (WaitForSingleObject(GetCurrentThread(), 0) == WAIT_FAILED)
            return 0;
        const DWORD frontDesk = m_frontDeskId.load();
        if (frontDesk != 0 && ThreadLib::IsThreadAlive(frontDesk) != 0)
            return 0;
        StopWorkers();
        // The front desk is gone (or never was): forget it, so that the
        // service can be started again.
        if (frontDesk != 0) {
            m_frontDeskId = 0;
            m_paused = 0;
            m_started = 0;
        }
        return 0;
    }
    m_paused = 0;
    m_frontDeskId = 0;
    m_started = 0;
    return 1;
}

// ------------------------------------------------------------- worker control

DWORD Service::CreateServiceThread(ThreadLib::Procedure procedure)
{
    // The thread's share of the gate; left behind (a few bytes) by a thread
    // stopped before it began.
    auto* share = new (std::nothrow) std::shared_ptr<service_detail::ThreadGate>(m_threadGate);
    if (share == nullptr)
        return 0;
    const DWORD id = ThreadLib::CreateThread(procedure, share, 1);
    if (id == 0)
        delete share;
    return id;
}

DWORD Service::StartPoolWorker()
{
    return StartWorker(&PoolWorkerEntry, L"Service::Worker_MultiPool_ThreadFunc");
}

DWORD Service::StartBoundedWorker()
{
    return StartWorker(&BoundedWorkerEntry, L"Service::Worker_MultiBoundedNonPool_ThreadFunc");
}

DWORD Service::StartWorker(ThreadLib::Procedure procedure, const wchar_t* name)
{
    const DWORD id = CreateServiceThread(procedure);
    if (id == 0)
        return 0;
    ThreadLib::SetThreadName(id, name);
    DataRecord entry(kWorkerTableColumns);
    entry.SetField(0, DataBlob::FromUInt32(id));
    m_workerTable->Insert(entry);
    ThreadLib::ResumeThread(id);
    return id;
}

void Service::RemoveWorker(DWORD id)
{
    if (m_workerTable != nullptr)
        m_workerTable->Remove(0, DataBlob::FromUInt32(id));
}

INT Service::PauseWorkers()
{
    INT result = 1;
    if (m_idleList != nullptr) {
        while (!m_idleList->IsEmpty()) {
            const auto worker = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_idleList->RemoveHead()));
            ThreadMessage quit;
            quit.code = 2;
            if (!ThreadLib::Reply(worker, &quit))
                result = 0;
            RemoveWorker(worker);
        }
    }
    if (m_workerTable != nullptr && result) {
        DataRecord* entries = nullptr;
        const DWORD count = m_workerTable->GetAll(entries);
        for (DWORD i = 0; i < count; ++i)
            ThreadLib::SuspendThread(entries[i].GetField(0).ToUInt32());
        delete[] entries;
    }
    return result;
}

INT Service::StopWorkers()
{
    if (m_workerTable != nullptr) {
        DataRecord* entries = nullptr;
        const DWORD count = m_workerTable->RemoveAll(entries);
        for (DWORD i = 0; i < count; ++i)
            ThreadLib::TerminateThread(entries[i].GetField(0).ToUInt32());
        delete[] entries;
    }
    // The queued requests are dropped unanswered; their clients are let go
    // when the front desk ends. The idle ids name terminated workers now.
    DropQueuedRequests();
    if (m_idleList != nullptr)
        m_idleList->RemoveAll();
    return 1;
}
