#include "imaging/filters/resample/ResampleParams.h"

bool CResampleParams::IsEqual(const CFilterParams& other) const
{
    const auto* o = dynamic_cast<const CResampleParams*>(&other);
    return o && Width == o->Width && Height == o->Height && Mode == o->Mode && Sharpening == o->Sharpening &&
           SharpenFlag == o->SharpenFlag && FloatPath == o->FloatPath;
}
