#pragma once
// How the colour managers reach the colour-management option group: each
// use runs with the group under the group's own lock. The settings store
// supplies the implementation; an access without a group answers false.
#include "imaging/colour/IColorManagementOptions.h"

#include <functional>
#include <memory>

class IColorOptionsAccess {
public:
    virtual ~IColorOptionsAccess() = default;
    // Calls `use` with the group under its lock and returns true; false, and
    // `use` not called, when there is no group.
    virtual bool Use(const std::function<void(const IColorManagementOptions&)>& use) const = 0;
};

using ColorOptionsRef = std::shared_ptr<const IColorOptionsAccess>;
