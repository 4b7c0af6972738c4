#include "imaging/filters/ImageFilter.h"

#include "imaging/buffer/DIB.h"

#include <algorithm>

CImageFilter::CImageFilter() : supportedFormats_{PixelFormatRGB24} {}

CImageFilter::~CImageFilter() = default;

bool CImageFilter::IsFormatSupported(int pixelFormat) const
{
    return std::find(supportedFormats_.begin(), supportedFormats_.end(), pixelFormat) != supportedFormats_.end();
}

CDIBPtr CImageFilter::ConvertToSupportedFormat(const CDIBPtr&) { return {}; }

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
