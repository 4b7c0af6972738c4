#pragma once
// The base of everything that an Observable notifies. Derived classes override
// update. Destroying an observer does not detach it: it must detach from every
// observable before it goes.
#include "platform/WinTypes.h"

class Observable;
class UpdateType;

class Observer {
public:
    Observer() = default;
    virtual ~Observer() = default;

    // A question a derived observer may answer otherwise; TRUE here.
    virtual BOOL IsEnabled();

    // Called on the notifying thread, under the observable's lock, for every
    // notification. The observable ignores the answer. The update may be null.
    virtual BOOL update(Observable* subject, UpdateType* argument);

protected:
    Observer(const Observer&) = default;
    Observer& operator=(const Observer&) = default;
};
