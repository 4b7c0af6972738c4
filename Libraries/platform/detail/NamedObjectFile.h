#pragma once
// The cross-process side of a named event, mutex or semaphore.
//
// Each name has a small file in the "sync" folder of the private runtime
// folder. Its first bytes (SharedState) are mapped into every process that
// has the object open and changed only with atomic operations, so no lock
// can be left held by a process that dies. Every process that has the object
// open holds a shared flock on the file; a process that finds no such lock
// knows that the object no longer exists and starts it afresh, so state left
// by crashed processes is never taken over. Creating, opening and removing
// are serialised between processes by an exclusive flock on a guard file.
//
// A named mutex is owned by the process that holds an exclusive flock on a
// second file; the kernel drops that lock when the process dies, and the
// "owned" word still set in the shared state tells the next owner that the
// mutex was abandoned.
//
// Waiters in other processes learn of changes by looking again every few
// milliseconds; waiters in the same process are woken at once.
#include "platform/WinTypes.h"
#include "platform/detail/KernelObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zvk::platform::detail {

struct SharedState {
    std::uint32_t magic;
    std::uint32_t kind;
    std::int32_t value;  // event: signalled; semaphore: count; mutex: owned
    std::int32_t limit;  // event: manual reset; semaphore: maximum
    std::int32_t reserved[4];
};

class NamedObjectFile {
public:
    enum class Mode { CreateOrOpen, OpenExisting };

    struct Result {
        std::unique_ptr<NamedObjectFile> file;
        bool existed = false;
        DWORD error = 0;
    };

    // initial is written when the object is new; kind must match an existing one.
    // ownNewMutex takes the ownership lock of a new mutex while no other
    // process can open it yet, so that its creator is its first owner.
    static Result Open(const std::string& stem, ObjectKind kind, Mode mode, const SharedState& initial,
                       bool ownNewMutex = false);

    ~NamedObjectFile();
    NamedObjectFile(const NamedObjectFile&) = delete;
    NamedObjectFile& operator=(const NamedObjectFile&) = delete;

    std::int32_t LoadValue() const;
    void StoreValue(std::int32_t value);
    std::int32_t ExchangeValue(std::int32_t value);
    bool CompareExchangeValue(std::int32_t& expected, std::int32_t desired);
    std::int32_t Limit() const;

    // Mutexes only: the cross-process ownership lock.
    bool TryLockOwnership();
    void UnlockOwnership();

private:
    NamedObjectFile() = default;

    std::string m_objectPath;
    std::string m_ownerPath;
    int m_objectFd = -1;
    int m_ownerFd = -1;
    SharedState* m_state = nullptr;
};

// The file stem for a name: the "Global\" or "Local\" prefix dropped, the
// rest as UTF-8 with everything but letters, digits, '.', '_' and '-'
// escaped, shortened with a hash when long. Empty for an empty name.
std::string NamedObjectStem(const wchar_t* name);

}  // namespace zvk::platform::detail
