#include "imaging/filters/blur/RangeProgress.h"

bool ReportRangePercent(ImagingProgressCallback progress, void* context, double fraction, double start, double end)
{
    if (!progress)
        return true;
    const auto percent = static_cast<DWORD>((fraction * (end - start) + start) * 100.0);
    return progress(context, percent, 100) != 0;
}
