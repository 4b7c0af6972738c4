#pragma once
// The base of the program's long-running request servers. A client hands a
// request (a command and its arguments) to the front-desk thread and stays
// blocked until it is answered; the front desk serves it itself or passes it
// to a worker, according to the mode fixed at construction.
//
// Commands 0 (start), 1 (stop) and 2 (pause) are the service's own; every
// other command goes to HandleRequest. In mode 0 the front desk answers with
// HandleRequest's result; in the other modes the handler answers the client
// itself, exactly once, with
//   ThreadLib::ReplyFor(requesterId, GetFrontDeskId(), &message)
// after which the argument list is gone.
#include "common/io/CSimpleWString.h"
#include "common/threads/PtrList.h"
#include "common/threads/ThreadLib.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>

class DataRecord;
class DataRecordTable;

class Service;

namespace service_detail {

// Counts a service's threads inside its code. Every thread holds a share of
// it, so a thread that begins only after the service is gone (or never
// begins, being stopped first) never reaches the service.
struct ThreadGate {
    std::mutex mutex;
    Service* service = nullptr;  // null once the service is destroyed
    LONG inside = 0;
};

}  // namespace service_detail

class Service {
public:
    enum Mode : DWORD {
        SingleThreaded = 0,
        MultiUnboundedNonPool = 1,
        MultiBoundedNonPool = 2,
        MultiStaticPool = 3,
        MultiBoundedDynamicPool = 4,
    };

    // maximumWorkers is ignored in modes 0 and 1; in modes 2 to 4, 0 means 20.
    Service(const wchar_t* name, DWORD mode, DWORD maximumWorkers);
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    virtual BOOL OnStart();
    virtual BOOL OnPause();
    virtual BOOL OnStop();
    virtual void OnFrontDeskEnter();
    virtual void OnFrontDeskExit();
    virtual void OnWorkerEnter();
    virtual void OnWorkerExit();
    virtual DWORD HandleRequest(DWORD requesterId, DWORD count, const ULONGLONG* arguments);
    virtual INT PauseWorkers();
    virtual INT StopWorkers();
    // Stops no thread: owners call Stop first. Waits (bounded) for the
    // service's threads to leave code of this object.
    virtual ~Service();
    // The start command's result, or 0 (already started, or nothing to start).
    virtual DWORD Start(DWORD bucketCount);
    // Nonzero when the pause command was answered so; 0 when already paused.
    virtual INT Pause();
    // 1 when the stop command was answered.
    virtual INT Stop();
    virtual INT IsStarted();

    // The client call: Request(count, command, parameters...). Returns the
    // answer, or 0 when the service has no front desk, is paused (except for
    // the stop command), the count is 0, or the request was dropped
    // unanswered. The calling thread must be known to ThreadLib.
    template <typename... Values>
    DWORD Request(DWORD count, Values... values)
    {
        const ULONGLONG list[] = {ToArgument(values)..., 0};
        const DWORD given = static_cast<DWORD>(sizeof...(values));
        return RequestList(count < given ? count : given, list);
    }

    DWORD GetMode() const { return m_mode; }
    DWORD GetMaximumWorkers() const { return m_maximumWorkers; }
    DWORD GetFrontDeskId() const { return m_frontDeskId; }
    bool IsPaused() const { return m_paused != 0; }
    const wchar_t* GetName() const { return m_name.GetText(); }
    // Number of workers in the worker table.
    DWORD GetWorkerCount() const;

protected:
    // The request of a message whose payload is a request record.
    struct RequestFields {
        DWORD count = 0;
        const ULONGLONG* arguments = nullptr;
        DWORD requesterId = 0;
    };

    CSimpleWString m_name;
    DWORD m_mode;
    DWORD m_maximumWorkers;
    std::atomic<LONG> m_started{0};
    std::atomic<LONG> m_paused{0};
    std::atomic<DWORD> m_frontDeskId{0};
    // Requests waiting for a worker (modes 2 to 4): front-desk-owned entries
    // naming the client's request record and the client.
    PtrList* m_requestQueue = nullptr;
    PtrList* m_idleList = nullptr;         // ids of idle pool workers (modes 3 and 4)
    DataRecordTable* m_workerTable = nullptr;  // one entry per worker, its id in field 0 (modes 1 to 4)

private:
    template <typename T>
    static ULONGLONG ToArgument(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(value));
        else if constexpr (std::is_null_pointer_v<T>)
            return 0;
        else if constexpr (std::is_enum_v<T>)
            return static_cast<ULONGLONG>(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_signed_v<T>)
            return static_cast<ULONGLONG>(static_cast<LONGLONG>(value));
        else
            return static_cast<ULONGLONG>(value);
    }

    // Sends one request; answered is set when someone replied to it.
    DWORD RequestList(DWORD count, const ULONGLONG* arguments, bool* answered = nullptr);

    // Threads.
    static DWORD FrontDeskEntry(void* service);
    static DWORD PoolWorkerEntry(void* service);
    static DWORD BoundedWorkerEntry(void* service);
    static DWORD UnboundedWorkerEntry(void* service);
    DWORD RunFrontDesk();
    DWORD RunQueueWorker();
    DWORD RunUnboundedWorker();

    // Front-desk steps.
    bool ServeServiceCommand(DWORD sender, ULONGLONG command, DWORD* threadResult);
    void ServeWork(DWORD sender, DataRecord* record, const RequestFields& request);
    void ServeReady(DWORD worker);
    void ServeWorkerLost();
    // The request queue, front desk only.
    bool QueueRequest(DataRecord* record, DWORD senderId);
    // The oldest request whose client (the sender, on whose stack the record
    // is) still waits; null when there is none.
    DataRecord* TakeQueuedRequest();
    void DropQueuedRequests();
    DWORD HandleOnWorker(const RequestFields& request, bool tellFrontDesk);
    bool HandOverToIdleWorker(DataRecord* record);
    DWORD StartWorker(ThreadLib::Procedure procedure, const wchar_t* name);
    // A worker that takes queued requests: of the pools (modes 3 and 4), or
    // of the bounded non-pool mode (2).
    DWORD StartPoolWorker();
    DWORD StartBoundedWorker();
    void RemoveWorker(DWORD id);

    // Starts a thread of this service, created suspended; its id or 0.
    DWORD CreateServiceThread(ThreadLib::Procedure procedure);

    std::shared_ptr<service_detail::ThreadGate> m_threadGate;
};
