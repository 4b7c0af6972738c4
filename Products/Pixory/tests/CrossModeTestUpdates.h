#pragma once
// A cross-mode update of any kind, and an observer that records what it
// was told, for tests of the cross-mode paths.
#include "common/observers/CrossModeUpdate.h"
#include "common/observers/Observer.h"

#include <vector>

namespace cross_mode_test {

class TestCrossModeUpdate : public CrossModeUpdate {
public:
    explicit TestCrossModeUpdate(LONG kind) : CrossModeUpdate(kind) {}
    CrossModeUpdate* Clone() const override { return new TestCrossModeUpdate(*this); }
};

class RecordingObserver : public Observer {
public:
    BOOL update(Observable*, UpdateType* argument) override
    {
        kinds.push_back(argument->GetKind());
        auto* crossMode = dynamic_cast<CrossModeUpdate*>(argument);
        forwarded.push_back(crossMode ? crossMode->IsForwarded() : FALSE);
        return 1;
    }
    std::vector<LONG> kinds;
    std::vector<BOOL> forwarded;
};

}  // namespace cross_mode_test
