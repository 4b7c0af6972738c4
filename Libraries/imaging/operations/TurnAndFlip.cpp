#include "imaging/operations/TurnAndFlip.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/geometry/FlipPixels.h"
#include "imaging/filters/geometry/QuarterTurns.h"
#include "imaging/operations/NewBufferLike.h"

CDIBPtr RotateDIB(const CDIBPtr& source, int angle, ImagingProgressCallback progress, void* context, double option1,
                  double option2)
{
    if (!source)
        return CDIBPtr();
    const int turn = ((angle % 360) + 360) % 360;
    if (turn % 90 != 0)
        return CDIBPtr();
    const bool swapped = turn == 90 || turn == 270;
    CDIBPtr result = NewBufferLike(source, swapped ? source->GetHeight() : source->GetWidth(),
                                   swapped ? source->GetWidth() : source->GetHeight());
    if (!result || !RotateByQuarterTurns(source, result, turn, progress, context, option1, option2))
        return CDIBPtr();
    return result;
}

CDIBPtr FlipDIB(const CDIBPtr& source, bool horizontal, bool vertical, ImagingProgressCallback progress, void* context,
                double option1, double option2)
{
    if (!source)
        return CDIBPtr();
    CDIBPtr result = NewBufferLike(source, source->GetWidth(), source->GetHeight());
    if (!result || !FlipPixels(source, result, horizontal, vertical, progress, context, option1, option2))
        return CDIBPtr();
    return result;
}
