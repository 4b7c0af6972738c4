#include "platform/Sync.h"

#include "platform/detail/EventObject.h"
#include "platform/detail/HandleTable.h"
#include "platform/detail/MutexObject.h"
#include "platform/detail/NamedObjects.h"
#include "platform/detail/SemaphoreObject.h"
#include "platform/detail/ThreadObject.h"

#include <new>

using namespace zvk::platform::detail;

namespace {

// A handle for a new or opened object; sets the last error as Windows does
// (ERROR_ALREADY_EXISTS when a Create* found the name, else 0).
HANDLE HandleFor(std::shared_ptr<KernelObject> object, bool existed)
{
    HANDLE handle = HandleTable::Insert(std::move(object));
    if (handle)
        SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE CreateOrOpenNamed(const std::string& stem, ObjectKind kind, NamedObjectFile::Mode mode,
                         const SharedState& initial, const NamedObjectFactory& make)
{
    NamedLookup lookup = FindOrCreateNamed(stem, kind, mode, initial, make);
    if (!lookup.object) {
        SetLastError(lookup.error);
        return nullptr;
    }
    return HandleFor(std::move(lookup.object), mode == NamedObjectFile::Mode::CreateOrOpen && lookup.existed);
}

SharedState InitialState(std::int32_t value, std::int32_t limit)
{
    SharedState state{};
    state.value = value;
    state.limit = limit;
    return state;
}

template <class T, class... Args>
std::shared_ptr<KernelObject> MakeObject(Args&&... args)
{
    try {
        return std::make_shared<T>(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

template <class T>
NamedObjectFactory FactoryOf()
{
    return [](std::unique_ptr<NamedObjectFile> file) -> std::shared_ptr<KernelObject> {
        return std::make_shared<T>(std::move(file));
    };
}

void TakeNewMutex(KernelObject& mutex)
{
    auto self = CurrentThreadObject();
    std::lock_guard<std::mutex> guard(SyncLock());
    mutex.TryAcquire(*self);
}

HANDLE OpenNamed(LPCWSTR name, ObjectKind kind, const NamedObjectFactory& make)
{
    const std::string stem = NamedObjectStem(name);
    if (stem.empty()) {
        SetLastError(name ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE handle = CreateOrOpenNamed(stem, kind, NamedObjectFile::Mode::OpenExisting, SharedState{}, make);
    return handle;
}

}  // namespace

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    const std::string stem = NamedObjectStem(name);
    if (stem.empty()) {
        auto event = MakeObject<EventObject>(manualReset != FALSE, initialState != FALSE);
        return event ? HandleFor(std::move(event), false) : nullptr;
    }
    return CreateOrOpenNamed(stem, ObjectKind::Event, NamedObjectFile::Mode::CreateOrOpen,
                             InitialState(initialState ? 1 : 0, manualReset ? 1 : 0), FactoryOf<EventObject>());
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name)
{
    return OpenNamed(name, ObjectKind::Event, FactoryOf<EventObject>());
}

BOOL SetEvent(HANDLE event)
{
    auto object = HandleTable::ResolveAs<EventObject>(event, ObjectKind::Event);
    if (!object)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    object->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    auto object = HandleTable::ResolveAs<EventObject>(event, ObjectKind::Event);
    if (!object)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    object->Reset();
    return TRUE;
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    const std::string stem = NamedObjectStem(name);
    if (stem.empty()) {
        auto mutex = MakeObject<MutexObject>();
        if (mutex && initialOwner)
            TakeNewMutex(*mutex);
        return mutex ? HandleFor(std::move(mutex), false) : nullptr;
    }
    // A new named mutex is taken before any thread or process can see it; an
    // existing one is opened without taking it.
    NewObjectHook takeNew;
    if (initialOwner)
        takeNew = TakeNewMutex;
    NamedLookup lookup = FindOrCreateNamed(stem, ObjectKind::Mutex, NamedObjectFile::Mode::CreateOrOpen,
                                           InitialState(0, 0), FactoryOf<MutexObject>(), takeNew);
    if (!lookup.object) {
        SetLastError(lookup.error);
        return nullptr;
    }
    return HandleFor(std::move(lookup.object), lookup.existed);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    return OpenNamed(name, ObjectKind::Mutex, FactoryOf<MutexObject>());
}

BOOL ReleaseMutex(HANDLE mutex)
{
    auto object = HandleTable::ResolveAs<MutexObject>(mutex, ObjectKind::Mutex);
    if (!object)
        return FALSE;
    auto self = CurrentThreadObject();
    std::lock_guard<std::mutex> guard(SyncLock());
    return object->Release(*self) ? TRUE : FALSE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR name)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string stem = NamedObjectStem(name);
    if (stem.empty()) {
        auto semaphore = MakeObject<SemaphoreObject>(initialCount, maximumCount);
        return semaphore ? HandleFor(std::move(semaphore), false) : nullptr;
    }
    return CreateOrOpenNamed(stem, ObjectKind::Semaphore, NamedObjectFile::Mode::CreateOrOpen,
                             InitialState(initialCount, maximumCount), FactoryOf<SemaphoreObject>());
}

HANDLE OpenSemaphoreW(DWORD, BOOL, LPCWSTR name)
{
    return OpenNamed(name, ObjectKind::Semaphore, FactoryOf<SemaphoreObject>());
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount)
{
    auto object = HandleTable::ResolveAs<SemaphoreObject>(semaphore, ObjectKind::Semaphore);
    if (!object)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    return object->Release(releaseCount, previousCount) ? TRUE : FALSE;
}
