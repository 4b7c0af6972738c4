#pragma once
// The link from shared quit objects back to the store or pool that lists
// them. Quit objects may outlive their owner (a worker that was not waited
// for keeps its own reference); the owner cuts the link when it is destroyed,
// so such a worker's last step never reaches a destroyed owner.
//
// The mutex is taken before the owner's lock, and is recursive because
// releasing a listed quit object may destroy it, which detaches it again.
#include <mutex>

template <class Owner>
struct OwnerLink {
    explicit OwnerLink(Owner* linkedOwner) : owner(linkedOwner) {}

    void Cut()
    {
        std::lock_guard<std::recursive_mutex> hold(mutex);
        owner = nullptr;
    }

    std::recursive_mutex mutex;
    Owner* owner;
};
