#include "app/tables/EditModeGlobals.h"

#include <algorithm>

void DevelopPageRegistry::Register(CDevelopPage* page)
{
    pages_.push_back(page);
}

void DevelopPageRegistry::PageInitialised()
{
    if (hookInstalled_ || !hook_.install)
        return;
    hookInstalled_ = hook_.install();
}

void DevelopPageRegistry::Unregister(CDevelopPage* page)
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found == pages_.end())
        return;
    pages_.erase(found);
    if (pages_.empty() && hookInstalled_) {
        if (hook_.remove)
            hook_.remove();
        hookInstalled_ = false;
    }
}

bool DevelopPageRegistry::OfferKey(const std::function<bool(CDevelopPage*)>& consumes) const
{
    // A page may close itself while handling the key; offer to a copy.
    const std::vector<CDevelopPage*> pages = pages_;
    for (CDevelopPage* page : pages)
        if (consumes(page))
            return true;
    return false;
}

DevelopPageRegistry& SharedDevelopPageRegistry()
{
    static DevelopPageRegistry registry;
    return registry;
}

std::shared_ptr<std::atomic<LONG>> PopupMenuOpenFlag()
{
    static const std::shared_ptr<std::atomic<LONG>> flag = std::make_shared<std::atomic<LONG>>(0);
    return flag;
}

void ShowPopupMenuFlagged(const std::function<void()>& showMenu)
{
    const std::shared_ptr<std::atomic<LONG>> flag = PopupMenuOpenFlag();
    flag->store(1);
    struct Reset
    {
        std::atomic<LONG>& flag;
        ~Reset() { flag.store(0); }
    } reset{*flag};
    if (showMenu)
        showMenu();
}

bool DevelopPageMayHandleKey(bool ctrlHeld)
{
    return ctrlHeld || PopupMenuOpenFlag()->load() == 0;
}
