#include "common/threads/ThreadLib.h"

#include "common/threads/ThreadLibState.h"
#include "platform/EventLog.h"
#include "platform/Handle.h"
#include "platform/Thread.h"
#include "platform/ThreadLocale.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <new>
#include <string>

using namespace ThreadLibInternal;

namespace {

constexpr DWORD kShutdownWaitMs = 2000;
constexpr size_t kMaxReportChars = 1024;  // with the terminator
constexpr DWORD kResumeFailed = static_cast<DWORD>(-1);

std::atomic<bool> g_initialized{false};

// Holds the library lock for one public operation. A thread that cannot get
// it (the library is closed for good, or the thread was terminated) does
// nothing.
class LibraryGuard {
public:
    LibraryGuard() : m_locked(LockLibrary()) {}
    ~LibraryGuard()
    {
        if (m_locked)
            UnlockLibrary();
    }
    LibraryGuard(const LibraryGuard&) = delete;
    LibraryGuard& operator=(const LibraryGuard&) = delete;
    bool Locked() const { return m_locked; }

private:
    bool m_locked;
};

std::wstring ThreadNameOf(ThreadRecord* record)
{
    LibraryGuard guard;
    if (!guard.Locked() || record->name == nullptr)
        return std::wstring();
    return std::wstring(record->name.get());
}

void ReportException(ThreadRecord* record)
{
    std::wstring text = L"ThreadLib::Thread Exception::" + ThreadNameOf(record);
    if (text.size() > kMaxReportChars - 1)
        text.resize(kMaxReportChars - 1);
    HANDLE source = RegisterEventSourceW(nullptr, L"ThreadLib");
    if (source == nullptr)
        return;
    LPCWSTR strings[1] = {text.c_str()};
    ReportEventW(source, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(source);
}

DWORD RunProcedure(ThreadRecord* record)
{
    if (!record->catchExceptions)
        return record->procedure(record->argument);
    try {
        return record->procedure(record->argument);
    } catch (...) {
        ReportException(record);
        return 0;
    }
}

// The thread's last step. A terminated thread cannot wait for any lock, and
// its record is already out of the table: it only lets go of its share.
void FinishThread(ThreadRecord* record)
{
    ThreadLibState& state = State();
    if (record->terminated.load()) {
        ReleaseRecord(record);
        return;
    }
    if (!state.shutdownLock.Lock()) {
        ReleaseRecord(record);
        return;
    }
    if (__atomic_load_n(&state.shuttingDown, __ATOMIC_SEQ_CST)) {
        // The table is gone; the record is left alone.
        state.shutdownLock.Unlock();
        return;
    }
    if (!LockLibrary()) {
        state.shutdownLock.Unlock();
        ReleaseRecord(record);
        return;
    }
    if (!record->terminated.load())
        Retire(record);
    // The table's share (unless TerminateThread already dropped it) and ours.
    const bool tableShareHeld = !record->terminated.load();
    UnlockLibrary();
    state.shutdownLock.Unlock();
    if (tableShareHeld)
        ReleaseRecord(record);
    ReleaseRecord(record);
}

DWORD EntryProcedure(void* parameter)
{
    auto* record = static_cast<ThreadRecord*>(parameter);
    if (!EnterEntryProcedure(record))
        return 0;
    const LANGID language = State().languageId;
    if (language != 0)
        SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
    const DWORD exitCode = RunProcedure(record);
    FinishThread(record);
    return exitCode;
}

HANDLE HandleOfCurrentThread()
{
    HANDLE handle = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &handle, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return nullptr;
    return handle;
}

// A record for a thread that is already running (the initial or an attached
// thread); registered, or null when it cannot be completed.
ThreadRecord* RegisterCurrentThread()
{
    ThreadRecord* record = NewRecord();
    if (record == nullptr)
        return nullptr;
    record->handle = HandleOfCurrentThread();
    record->id = ::GetCurrentThreadId();
    record->state = ThreadRunning;
    record->resumed = true;
    record->entry = ThreadRecord::EntryRunning;
    if (record->handle == nullptr || !RegisterThread(record)) {
        if (record->handle != nullptr)
            CloseHandle(record->handle);
        ReleaseRecord(record);
        return nullptr;
    }
    return record;
}

// Resumes the thread once, with the library lock held; a suspend count
// that reaches 0 lets it go.
bool ResumeRecord(ThreadRecord* record)
{
    const DWORD previous = ::ResumeThread(record->handle);
    if (previous == kResumeFailed)
        return false;
    if (previous == 1)
        record->resumed = true;
    return true;
}

}  // namespace

namespace ThreadLib {

DWORD Initialize(DWORD bucketCount, LANGID languageId)
{
    if (bucketCount == 0 || g_initialized.exchange(true))
        return 0;
    ThreadLibState& state = State();
    state.registeredCount = 0;
    state.bucketCount = bucketCount;
    state.languageId = languageId;
    state.gate.Open();
    state.shutdownLock.Unlock();
    __atomic_store_n(&state.shuttingDown, 0, __ATOMIC_SEQ_CST);
    state.buckets = new (std::nothrow) PtrList[bucketCount];
    if (state.buckets == nullptr) {
        g_initialized = false;
        return 0;
    }
    state.libraryLock.Unlock();

    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    state.initialRecord = RegisterCurrentThread();
    return state.initialRecord != nullptr ? state.initialRecord->id : 0;
}

INT Shutdown()
{
    ThreadLibState& state = State();
    const bool gotShutdownLock = state.shutdownLock.LockTimed(kShutdownWaitMs) == 1;
    __atomic_store_n(&state.shuttingDown, 1, __ATOMIC_SEQ_CST);
    {
        LibraryGuard guard;
        if (guard.Locked()) {
            ThreadRecord* initial = state.initialRecord;
            state.initialRecord = nullptr;
            if (initial != nullptr) {
                UnregisterThread(initial);
                if (initial->handle != nullptr)
                    CloseHandle(initial->handle);
                initial->handle = nullptr;
                ReleaseRecord(initial);
            }
            delete[] state.buckets;
            state.buckets = nullptr;
            state.registeredCount = 0;
        }
    }
    if (gotShutdownLock)
        state.shutdownLock.Unlock();
    return 1;
}

DWORD CreateThread(Procedure procedure, void* argument, INT catchExceptions)
{
    return CreateThreadWithStack(procedure, argument, 0, catchExceptions);
}

DWORD CreateThreadWithStack(Procedure procedure, void* argument, DWORD stackKiB, INT catchExceptions)
{
    if (procedure == nullptr)
        return 0;
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = NewRecord();
    if (record == nullptr)
        return 0;
    record->catchExceptions = catchExceptions;
    record->procedure = procedure;
    record->argument = argument;
    // One share for the table, one for the entry procedure.
    record->owners = 2;
    DWORD id = 0;
    HANDLE handle = ::CreateThread(nullptr, static_cast<SIZE_T>(stackKiB) * 1024, &EntryProcedure, record,
                                   CREATE_SUSPENDED, &id);
    if (handle == nullptr) {
        delete record;
        return 0;
    }
    record->handle = handle;
    record->id = id;
    record->state = ThreadCreated;
    if (!RegisterThread(record)) {
        // A thread terminated before it was resumed never runs its procedure.
        ::TerminateThread(handle, 0);
        CloseHandle(handle);
        delete record;
        return 0;
    }
    return id;
}

INT ResumeThread(DWORD id)
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    if (record == nullptr || record->state != ThreadCreated || record->handle == nullptr || !ResumeRecord(record))
        return 0;
    record->state = ThreadRunning;
    return 1;
}

INT ResumeSuspended(DWORD id)
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    return record != nullptr && record->handle != nullptr && ResumeRecord(record) ? 1 : 0;
}

INT SuspendThread(DWORD id)
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    if (record == nullptr || record->handle == nullptr)
        return 0;
    return ::SuspendThread(record->handle) != kResumeFailed ? 1 : 0;
}

INT SetThreadName(DWORD id, const wchar_t* name)
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    if (record == nullptr)
        return 0;
    record->name.reset();
    if (name == nullptr)
        return 1;
    const size_t length = std::wcslen(name);
    record->name.reset(new (std::nothrow) wchar_t[length + 1]);
    if (record->name == nullptr)
        return 0;
    std::copy(name, name + length + 1, record->name.get());
    return 1;
}

INT SetThreadPriority(DWORD id, INT level)
{
    static constexpr int kPriorities[] = {
        THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
    };
    if (level < 0 || level > 4)
        return 0;
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    if (record == nullptr || record->handle == nullptr)
        return 0;
    return ::SetThreadPriority(record->handle, kPriorities[level]);
}

INT IsThreadAlive(DWORD id)
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    return record != nullptr && record->handle != nullptr ? 1 : 0;
}

INT TerminateThread(DWORD id)
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(id);
    if (record == nullptr || record->handle == nullptr || record->procedure == nullptr)
        return 0;
    if (!::TerminateThread(record->handle, 0))
        return 0;
    record->terminated = true;
    Retire(record);
    AbandonEntryProcedure(record);
    ReleaseRecord(record);
    return 1;
}

INT AttachCurrentThread()
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    if (FindThread(::GetCurrentThreadId()) != nullptr)
        return 0;
    return RegisterCurrentThread() != nullptr ? 1 : 0;
}

INT DetachCurrentThread()
{
    LibraryGuard guard;
    if (!guard.Locked())
        return 0;
    ThreadRecord* record = FindThread(::GetCurrentThreadId());
    if (record == nullptr)
        return 0;
    if (State().initialRecord == record)
        State().initialRecord = nullptr;
    Retire(record);
    ReleaseRecord(record);
    return 1;
}

DWORD GetCurrentThreadId()
{
    return ::GetCurrentThreadId();
}

}  // namespace ThreadLib
