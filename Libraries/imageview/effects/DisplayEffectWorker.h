#pragma once
// The worker behind an image view's display look: one of the nine looks
// applied to the page on a thread of its own; WM_DISPLAY_EFFECT_READY
// (IVM_EFFECT_DONE, 1659) tells the window that the result is there. Made by the view while a
// look is on; the look is negative until the view sets its own.
#include "imageview/effects/DisplayWorker.h"

class DisplayEffectWorker : public DisplayWorker {
public:
    DisplayEffectWorker();

    // Clears the finished flag first.
    void Start(const CDIBPtr& input, const CDIBPtr& second, const RECT& r1, const RECT& r2, SIZE size,
               int reducedValue) override;
    // Whether the thread of the last request has gone through to its end.
    bool IsFinished() const { return DisplayWorker::IsFinished(); }
};
