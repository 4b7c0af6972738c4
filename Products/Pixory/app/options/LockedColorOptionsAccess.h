#pragma once
// The colour-management option group as the colour managers reach it: each
// use runs under the group holder's lock.
#include "app/options/CLockedRef.h"
#include "imaging/colour/IColorOptionsAccess.h"

class CLockedColorOptionsAccess : public IColorOptionsAccess {
public:
    explicit CLockedColorOptionsAccess(CLockedRef<IColorManagementOptions> group) : group_(std::move(group)) {}

    bool Use(const std::function<void(const IColorManagementOptions&)>& use) const override;

private:
    CLockedRef<IColorManagementOptions> group_;
};
