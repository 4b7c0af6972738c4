#include "app/options/LockedColorOptionsAccess.h"

bool CLockedColorOptionsAccess::Use(const std::function<void(const IColorManagementOptions&)>& use) const
{
    CLockedRefGuard<IColorManagementOptions> guard = group_.GetGuard();
    const IColorManagementOptions* group = guard.Get();
    if (!group)
        return false;
    use(*group);
    return true;
}
