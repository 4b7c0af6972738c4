#pragma once
// The process's handle table: HANDLE values to reference-counted objects.
#include "platform/WinTypes.h"
#include "platform/detail/KernelObject.h"

#include <memory>

namespace zvk::platform::detail {

// The value GetCurrentThread() returns.
inline const HANDLE kCurrentThreadPseudoHandle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

class HandleTable {
public:
    // Null (ERROR_NOT_ENOUGH_MEMORY) when the table cannot grow.
    static HANDLE Insert(std::shared_ptr<KernelObject> object);
    // Null for an unknown handle; the pseudo handle of the current thread
    // gives the calling thread's object. Sets no error.
    static std::shared_ptr<KernelObject> Resolve(HANDLE handle);
    // The object when it is of the given kind; otherwise null with
    // ERROR_INVALID_HANDLE as last error.
    template <class T>
    static std::shared_ptr<T> ResolveAs(HANDLE handle, ObjectKind kind);
    // False for an unknown handle. The object is released outside the
    // table's lock.
    static bool Close(HANDLE handle);
};

void SetInvalidHandleError();

template <class T>
std::shared_ptr<T> HandleTable::ResolveAs(HANDLE handle, ObjectKind kind)
{
    std::shared_ptr<KernelObject> object = Resolve(handle);
    if (!object || object->Kind() != kind) {
        SetInvalidHandleError();
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

}  // namespace zvk::platform::detail
