#include "platform/registry/Registry.h"

#include "platform/Sync.h"
#include "platform/registry/RegistryKeyTable.h"
#include "platform/registry/RegistryWatcher.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace registry_detail;

namespace {

constexpr DWORD kKnownFilters = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES |
                                REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;

struct SyncWait {
    std::mutex lock;
    std::condition_variable changed;
    bool fired = false;
};

// Waits for the change; gives up when the key is closed meanwhile, which
// cancels the request without a notification.
LONG WaitSynchronously(HKEY key, const std::shared_ptr<SyncWait>& wait)
{
    std::unique_lock guard(wait->lock);
    while (!wait->fired) {
        wait->changed.wait_for(guard, std::chrono::milliseconds(250));
        OpenKey open;
        if (!wait->fired && ResolveKey(key, open) != ERROR_SUCCESS)
            return ERROR_INVALID_HANDLE;
    }
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegNotifyChangeKeyValue(HKEY key, BOOL watchSubtree, DWORD notifyFilter, HANDLE event,
                                BOOL asynchronous)
{
    if ((notifyFilter & kKnownFilters) == 0 || (asynchronous && !event))
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    LONG error = ResolveKey(key, open);
    if (error != ERROR_SUCCESS)
        return error;
    if (!(open.access & KEY_NOTIFY))
        return ERROR_ACCESS_DENIED;
    if ((error = open.hive->CheckKey(open.id)) != ERROR_SUCCESS)
        return error;
    if (asynchronous) {
        bool watching = open.watcher->Watch(key, open.path, watchSubtree != FALSE, notifyFilter,
                                            [event] { SetEvent(event); });
        return watching ? ERROR_SUCCESS : ERROR_CANTREAD;
    }
    auto wait = std::make_shared<SyncWait>();
    bool watching = open.watcher->Watch(key, open.path, watchSubtree != FALSE, notifyFilter, [wait] {
        std::lock_guard guard(wait->lock);
        wait->fired = true;
        wait->changed.notify_all();
    });
    return watching ? WaitSynchronously(key, wait) : ERROR_CANTREAD;
}
