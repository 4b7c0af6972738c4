#pragma once
// Display sharpening: the reduced picture a zoomed-out view shows, sharpened
// by the unsharp-mask look on the thread "CDisplaySharpener Sharpening";
// IVM_SHARPENING_DONE (1658) tells the window that the result is there.
// One per view for its whole life, off until the view turns it on. Knows
// the looks 0 to 4 only and works only on 24-bit RGB pictures.
#include "imageview/effects/DisplayWorker.h"

class CDisplaySharpener : public DisplayWorker {
public:
    CDisplaySharpener();

    // The sharpener keeps no second picture: `second` is ignored.
    void Start(const CDIBPtr& input, const CDIBPtr& second, const RECT& r1, const RECT& r2, SIZE size,
               int reducedValue) override;
};
