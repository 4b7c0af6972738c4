#include "platform/detail/HandleTable.h"

#include "platform/LastError.h"
#include "platform/detail/ThreadObject.h"

#include <mutex>
#include <new>
#include <unordered_map>

namespace zvk::platform::detail {

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
    // Values step by 4 like Windows' handles and never repeat.
    std::uintptr_t next = 0x1000;
};

Table& TheTable()
{
    static Table* table = new Table;  // threads may close handles during exit
    return *table;
}

}  // namespace

void SetInvalidHandleError()
{
    SetLastError(ERROR_INVALID_HANDLE);
}

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    try {
        HANDLE handle = reinterpret_cast<HANDLE>(table.next);
        table.objects.emplace(handle, std::move(object));
        table.next += 4;
        return handle;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

std::shared_ptr<KernelObject> HandleTable::Resolve(HANDLE handle)
{
    if (handle == kCurrentThreadPseudoHandle)
        return CurrentThreadObject();
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(handle);
    return found == table.objects.end() ? nullptr : found->second;
}

bool HandleTable::Close(HANDLE handle)
{
    std::shared_ptr<KernelObject> released;
    Table& table = TheTable();
    {
        std::lock_guard<std::mutex> guard(table.lock);
        auto found = table.objects.find(handle);
        if (found == table.objects.end())
            return false;
        released = std::move(found->second);
        table.objects.erase(found);
    }
    return true;
}

}  // namespace zvk::platform::detail
