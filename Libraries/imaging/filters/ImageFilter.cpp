#include "imaging/filters/ImageFilter.h"

#include "imaging/buffer/DIB.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/PixelFormatDistance.h"

#include <algorithm>

CImageFilter::CImageFilter() : supportedFormats_{PixelFormatRGB24} {}

CImageFilter::~CImageFilter() = default;

bool CImageFilter::IsFormatSupported(int pixelFormat) const
{
    return std::find(supportedFormats_.begin(), supportedFormats_.end(), pixelFormat) != supportedFormats_.end();
}

CDIBPtr CImageFilter::ConvertToSupportedFormat(const CDIBPtr& source)
{
    if (!source)
        return {};
    const int target = ChooseClosestPixelFormat(source->GetPixelFormat(), supportedFormats_.data(),
                                                static_cast<int>(supportedFormats_.size()));
    return target < 0 ? CDIBPtr{} : ConvertDIBFormat(source, target);
}

CDIBPtr CImageFilter::Run(CDIBPtr& result, const CDIBPtr& source, const CFilterParams& params)
{
    result.Release();
    if (!source)
        return {};
    CDIBPtr input = source;
    if (!IsFormatSupported(source->GetPixelFormat())) {
        if (!params.AutoConvert)
            return {};
        input = ConvertToSupportedFormat(source);
        if (!input)
            return {};
    }
    Process(result, input, params);
    return result;
}
