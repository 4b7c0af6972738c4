#include "platform/registry/RegistryKeyTable.h"

#include "platform/UserFolders.h"
#include "platform/registry/RegistryRecovery.h"
#include "platform/registry/RegistryWatcher.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace registry_detail {

namespace {

struct HiveEntry {
    std::shared_ptr<RegistryHive> hive;
    std::unique_ptr<RegistryWatcher> watcher;
};

struct Slot {
    std::uint32_t generation = 0;
    bool inUse = false;
    OpenKey key;
};

// Never destroyed: watcher threads and late closers may still use it while
// static objects are torn down at exit.
struct KeyTableState {
    std::mutex lock;
    std::map<std::string, HiveEntry> hives;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

KeyTableState& State()
{
    static KeyTableState* state = new KeyTableState;
    return *state;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The nearest folder along the path that exists.
std::string ExistingAncestor(std::string folder)
{
    while (::access(folder.c_str(), F_OK) != 0 && folder != "/" && folder != ".")
        folder = FolderOf(folder);
    return folder;
}

HiveEntry& HiveFor(KeyTableState& state, const std::string& path, bool writable)
{
    std::string name = (writable ? "w:" : "r:") + path;
    HiveEntry& entry = state.hives[name];
    if (!entry.hive) {
        entry.hive = std::make_shared<RegistryHive>(path, writable);
        entry.watcher = std::make_unique<RegistryWatcher>(entry.hive);
    }
    return entry;
}

constexpr std::uint32_t kIndexBits = 32;

// The slot in use that the handle names, or null; with the lock held.
Slot* SlotOf(KeyTableState& state, HKEY handle)
{
    auto value = reinterpret_cast<std::uint64_t>(handle);
    auto generation = static_cast<std::uint32_t>(value >> kIndexBits);
    auto index = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
    if (generation == 0 || index >= state.slots.size())
        return nullptr;
    Slot& slot = state.slots[index];
    return slot.inUse && slot.generation == generation ? &slot : nullptr;
}

}  // namespace

std::string UserHivePath()
{
    return (zvk::platform::ConfigHome() / "pixory" / "registry" / "user.db").string();
}

std::string MachineHivePath()
{
    std::string path = Environment("PIXORY_MACHINE_REGISTRY");
    return path.empty() ? std::string("/etc/pixory/machine.db") : path;
}

bool MachineHiveWritable(const std::string& path)
{
    if (Environment("PIXORY_MACHINE_REGISTRY_READONLY") == "1")
        return false;
    if (::access(path.c_str(), F_OK) == 0)
        return ::access(path.c_str(), W_OK) == 0 && ::access(FolderOf(path).c_str(), W_OK) == 0;
    return ::access(ExistingAncestor(FolderOf(path)).c_str(), W_OK) == 0;
}

LONG ResolveKey(HKEY handle, OpenKey& key)
{
    KeyTableState& state = State();
    if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE) {
        bool user = handle == HKEY_CURRENT_USER;
        std::string path = user ? UserHivePath() : MachineHivePath();
        bool writable = user || MachineHiveWritable(path);
        std::lock_guard guard(state.lock);
        HiveEntry& entry = HiveFor(state, path, writable);
        key = OpenKey{entry.hive, entry.watcher.get(), kRootKeyId, std::string(), KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    if (handle == HKEY_CLASSES_ROOT)
        return ERROR_FILE_NOT_FOUND;
    std::lock_guard guard(state.lock);
    const Slot* slot = SlotOf(state, handle);
    if (!slot)
        return ERROR_INVALID_HANDLE;
    key = slot->key;
    return ERROR_SUCCESS;
}

HKEY AddKey(const OpenKey& key)
{
    KeyTableState& state = State();
    std::lock_guard guard(state.lock);
    std::uint32_t index;
    if (!state.freeSlots.empty()) {
        index = state.freeSlots.back();
        state.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(state.slots.size());
        state.slots.emplace_back();
    }
    Slot& slot = state.slots[index];
    // Generations start at 1, so every handle is above 2^32 and can be
    // neither null nor one of the predefined roots.
    slot.generation = slot.generation == 0xFFFFFFFFu ? 1 : slot.generation + 1;
    slot.inUse = true;
    slot.key = key;
    return reinterpret_cast<HKEY>((static_cast<std::uint64_t>(slot.generation) << kIndexBits) | index);
}

std::vector<std::shared_ptr<RegistryHive>> OpenHives()
{
    KeyTableState& state = State();
    std::lock_guard guard(state.lock);
    std::vector<std::shared_ptr<RegistryHive>> hives;
    for (const auto& [name, entry] : state.hives)
        hives.push_back(entry.hive);
    return hives;
}

bool RemoveKey(HKEY handle)
{
    KeyTableState& state = State();
    std::lock_guard guard(state.lock);
    Slot* slot = SlotOf(state, handle);
    if (!slot)
        return false;
    slot->inUse = false;
    slot->key = OpenKey();
    state.freeSlots.push_back(static_cast<std::uint32_t>(slot - state.slots.data()));
    return true;
}

}  // namespace registry_detail

void BackUpRegistryHives()
{
    for (const auto& hive : registry_detail::OpenHives())
        hive->BackUp();
}
