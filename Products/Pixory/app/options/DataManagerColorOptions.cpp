#include "app/options/DataManagerColorOptions.h"

#include <atomic>
#include <mutex>

namespace {

// Recursive: a use may load the group again, which hands it back here.
std::recursive_mutex g_lock;
CLockedRef<IColorManagementOptions> g_options;
std::atomic<void (*)()> g_listener{nullptr};

}  // namespace

void SetDataManagerColorOptions(const CLockedRef<IColorManagementOptions>& options)
{
    {
        std::lock_guard<std::recursive_mutex> lock(g_lock);
        g_options = options;
    }
    if (void (*listener)() = g_listener.load())
        listener();
}

void WithdrawDataManagerColorOptions(const IColorManagementOptions* group)
{
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    if (group && g_options.Peek() == group)
        g_options.Release();
}

bool UseDataManagerColorOptions(const std::function<void(IColorManagementOptions&)>& use)
{
    std::lock_guard<std::recursive_mutex> lock(g_lock);
    // A reference of the use's own, in case the use replaces the one held.
    const CLockedRef<IColorManagementOptions> held = g_options;
    auto guard = held.GetGuard();
    IColorManagementOptions* options = guard.Get();
    if (!options)
        return false;
    if (use)
        use(*options);
    return true;
}

void SetDataManagerColorOptionsListener(void (*listener)()) { g_listener = listener; }
