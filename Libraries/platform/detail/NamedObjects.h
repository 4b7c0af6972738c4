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

// Not under SyncLock. name must be non-empty after NamedObjectStem.
NamedLookup FindOrCreateNamed(const std::string& stem, ObjectKind kind, NamedObjectFile::Mode mode,
                              const SharedState& initial, const NamedObjectFactory& make);

}  // namespace zvk::platform::detail
