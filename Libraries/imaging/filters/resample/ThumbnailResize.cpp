#include "imaging/filters/resample/ThumbnailResize.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/filters/resample/BlockShrink.h"
#include "imaging/filters/resample/Resample.h"
#include "imaging/filters/resample/ResampleParams.h"

#include <algorithm>

namespace {

CDIBPtr RunResample(const CDIBPtr& source, LONG width, LONG height)
{
    CResampleParams params;
    params.Width = width;
    params.Height = height;
    CResample filter;
    CDIBPtr output;
    return filter.Run(output, source, params);
}

bool Shrink(const CDIBPtr& source, const CDIBPtr& result)
{
    return source->GetPixelFormat() == PixelFormatRGB64 ? Downscale64To24(source, result) : DownscaleTo24(source, result);
}

} // namespace

bool IsGreyLargerThan(const CDIBPtr& image, LONG width, LONG height)
{
    return image && image->GetPixelFormat() == PixelFormatGrey8 && width < image->GetWidth() &&
           height < image->GetHeight();
}

bool UpscaleWithResample(const CDIBPtr& source, CDIBPtr& target)
{
    if (!source || !target)
        return false;
    CDIBPtr output = RunResample(source, target->GetWidth(), target->GetHeight());
    if (!output)
        return false;
    target = output;
    return true;
}

bool ResizeToBuffer(const CDIBPtr& source, CDIBPtr& result)
{
    if (!source || !result)
        return false;
    const LONG sw = source->GetWidth(), sh = source->GetHeight();
    const LONG dw = result->GetWidth(), dh = result->GetHeight();
    const bool growX = sw < dw, growY = sh < dh;
    if (growX && growY)
        return UpscaleWithResample(source, result);
    if (!growX && !growY)
        return Shrink(source, result);
    // One direction grows, the other shrinks: enlarge first, then shrink.
    auto factory = CDIBFactory::GetInstance();
    CDIBPtr larger = factory ? factory->GetDIB(std::max(sw, dw), std::max(sh, dh), source->GetBitCount(), 0, nullptr,
                                               nullptr, false, 0)
                             : CDIBPtr{};
    if (!larger || !UpscaleWithResample(source, larger))
        return false;
    return Shrink(larger, result);
}

bool ResizeWithResample(const CDIBPtr& source, CDIBPtr& result, LONG width, LONG height, bool colour)
{
    if (!source || width <= 0 || height <= 0)
        return false;
    auto factory = CDIBFactory::GetInstance();
    if (!factory)
        return false;
    if (!colour && IsGreyLargerThan(source, width, height)) {
        CDIBPtr grey = factory->CreateGrey8(width, height, nullptr);
        if (!grey || !DownscaleGrey8(source, grey))
            return false;
        result = grey;
        return true;
    }
    if (source->GetPixelFormat() == PixelFormatRGBA32) {
        CDIBPtr output = RunResample(source, width, height);
        if (!output)
            return false;
        result = output;
        return true;
    }
    CDIBPtr buffer = factory->GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    if (!buffer || !ResizeToBuffer(source, buffer))
        return false;
    result = buffer;
    return true;
}
