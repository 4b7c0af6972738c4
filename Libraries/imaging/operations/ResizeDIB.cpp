#include "imaging/operations/ResizeDIB.h"

#include "imaging/buffer/DIB.h"
#include "imaging/filters/resample/Resample.h"
#include "imaging/filters/resample/ResampleParams.h"
#include "imaging/filters/resample/ThumbnailResize.h"
#include "imaging/operations/NewBufferLike.h"
#include "imaging/pixels/RowScaling.h"
#include "platform/MulDiv.h"

namespace {

CDIBPtr NearestNeighbour(const CDIBPtr& source, LONG width, LONG height, ImagingProgressCallback progress,
                         void* context)
{
    const RowScaler scale = NearestRowScaler(source->GetBitCount());
    if (!scale)
        return {};
    CDIBPtr result = NewBufferLike(source, width, height);
    if (!result)
        return {};
    const LONG sourceHeight = source->GetHeight();
    for (LONG t = 0; t < height; ++t) {
        scale(source->GetRow(MulDiv(t, sourceHeight, height)), source->GetWidth(), result->GetRow(t), width);
        if (progress && !progress(context, static_cast<DWORD>(t), static_cast<DWORD>(sourceHeight)))
            return {};
    }
    return result;
}

} // namespace

CDIBPtr ResampleDIB(const CDIBPtr& source, LONG width, LONG height, int method, ImagingProgressCallback progress,
                    void* context)
{
    if (!source || width <= 0 || height <= 0)
        return {};
    CResampleParams params;
    params.Width = width;
    params.Height = height;
    params.Mode = method;
    params.Progress = progress;
    params.ProgressContext = context;
    CResample resample;
    CDIBPtr result;
    return resample.Run(result, source, params);
}

CDIBPtr ResizeDIB(const CDIBPtr& source, LONG width, LONG height, int)
{
    CDIBPtr result;
    if (!ResizeWithResample(source, result, width, height, true))
        return {};
    return result;
}

CDIBPtr ScaleDIB(const CDIBPtr& source, LONG width, LONG height, int type, ImagingProgressCallback progress,
                 void* context, int method, int)
{
    if (!source || width <= 0 || height <= 0)
        return {};
    if (width > source->GetWidth() || height > source->GetHeight())
        type = 2;
    switch (type) {
    case 2: return ResampleDIB(source, width, height, method, progress, context);
    case 3: return NearestNeighbour(source, width, height, progress, context);
    default: return {};
    }
}
