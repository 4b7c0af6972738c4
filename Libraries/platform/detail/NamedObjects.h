#pragma once
// The named objects of this process by name, so that one name gives one
// object within the process; the files of NamedObjectFile share them with
// other processes.
#include "platform/detail/KernelObject.h"
#include "platform/detail/NamedObjectFile.h"

#include <functional>
#include <memory>

namespace zvk::platform::detail {

struct NamedLookup {
    std::shared_ptr<KernelObject> object;  // null on failure
    bool existed = false;
    DWORD error = 0;
};

using NamedObjectFactory = std::function<std::shared_ptr<KernelObject>(std::unique_ptr<NamedObjectFile>)>;

// Called under the lock of the names for an object that no process had yet,
// before any other thread or process can reach it.
using NewObjectHook = std::function<void(KernelObject&)>;

// Not under SyncLock. name must be non-empty after NamedObjectStem. With a
// hook, a new mutex is created owned by this process (see NamedObjectFile::Open).
NamedLookup FindOrCreateNamed(const std::string& stem, ObjectKind kind, NamedObjectFile::Mode mode,
                              const SharedState& initial, const NamedObjectFactory& make,
                              const NewObjectHook& takeNew = nullptr);

}  // namespace zvk::platform::detail
