#include "imageview/effects/DisplayEffectWorker.h"

#include "imageview/effects/DisplayEffects.h"

DisplayEffectWorker::DisplayEffectWorker()
    : DisplayWorker(Settings{DisplayEffectNegative, IVM_EFFECT_DONE, nullptr, false, &ApplyDisplayEffect})
{
}

void DisplayEffectWorker::Start(const CDIBPtr& input, const CDIBPtr& second, const RECT& r1, const RECT& r2,
                                SIZE size, int reducedValue)
{
    ClearFinished();
    DisplayWorker::Start(input, second, r1, r2, size, reducedValue);
}
