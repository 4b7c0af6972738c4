#include "imaging/filters/FilterParams.h"

bool CFilterParams::IsEqual(const CFilterParams& other) const
{
    return AllowThreads == other.AllowThreads && AutoConvert == other.AutoConvert && Mask == other.Mask &&
           BandRows == other.BandRows && TargetImage == other.TargetImage &&
           BandFirstRow == other.BandFirstRow && BandEndRow == other.BandEndRow && InPlace == other.InPlace && Progress == other.Progress && ProgressContext == other.ProgressContext &&
           ProgressStart == other.ProgressStart && ProgressEnd == other.ProgressEnd && Extra == other.Extra &&
           ProgressScale == other.ProgressScale;
}
