#pragma once
// The open keys of the process. A key handle is an index into this table
// with a generation number, so a closed (stale) handle is refused, never
// confused with a key opened later in its slot. The table also finds the
// hive behind each predefined root, reading the environment on every call so
// that tests can point the hives elsewhere.
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHive.h"

#include <memory>
#include <string>
#include <vector>

namespace registry_detail {

class RegistryWatcher;

struct OpenKey {
    std::shared_ptr<RegistryHive> hive;
    RegistryWatcher* watcher = nullptr;
    KeyId id = kRootKeyId;
    std::string path;  // folded path from the hive's root
    REGSAM access = 0;
};

// The rights that let a handle change its key.
inline constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE_ACCESS;

// ERROR_SUCCESS with the key, ERROR_FILE_NOT_FOUND for a root without a
// store, ERROR_INVALID_HANDLE for anything else that is not an open key.
LONG ResolveKey(HKEY handle, OpenKey& key);
HKEY AddKey(const OpenKey& key);
// False when the handle was not open.
bool RemoveKey(HKEY handle);
// Every hive this process has reached.
std::vector<std::shared_ptr<RegistryHive>> OpenHives();

// Where the hives live now.
std::string UserHivePath();
std::string MachineHivePath();
bool MachineHiveWritable(const std::string& path);

}  // namespace registry_detail
