#include "imaging/filters/geometry/QuarterTurns.h"

#include "imaging/filters/geometry/RightAngleTurns.h"

bool RotateByQuarterTurns(const CDIBPtr& source, const CDIBPtr& destination, int angle, ImagingProgressCallback progress,
                          void* context, double progressStart, double progressEnd)
{
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return false;
    return RotateImageByRightAngleInto(source, destination, angle, progress, context, progressStart, progressEnd);
}
