#include "imaging/filters/blur/GaussianBlurParams.h"

bool CGaussianBlurParams::IsEqual(const CFilterParams& other) const
{
    const auto* blur = dynamic_cast<const CGaussianBlurParams*>(&other);
    return blur && CFilterParams::IsEqual(other) && Radius == blur->Radius && IntegerRadius == blur->IntegerRadius &&
           StopBlurringAtBorders == blur->StopBlurringAtBorders;
}
