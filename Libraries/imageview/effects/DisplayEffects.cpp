#include "imageview/effects/DisplayEffects.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/filters/looks/ChannelMixer.h"
#include "imaging/filters/looks/ChannelMixerParams.h"
#include "imaging/filters/looks/Colorize.h"
#include "imaging/filters/looks/ColorizeParams.h"
#include "imaging/filters/looks/Convolve.h"
#include "imaging/filters/looks/ConvolveParams.h"
#include "imaging/filters/looks/Lomo.h"
#include "imaging/filters/looks/LomoParams.h"
#include "imaging/filters/looks/Negative.h"
#include "imaging/filters/looks/NegativeParams.h"
#include "imaging/filters/looks/Orton.h"
#include "imaging/filters/looks/OrtonParams.h"
#include "imaging/filters/looks/UnsharpMask.h"
#include "imaging/filters/looks/UnsharpMaskParams.h"
#include "imaging/pixels/ConvertDIBFormat.h"

namespace {

CDIBPtr RunLook(CImageFilter& filter, CFilterParams& params, const CDIBPtr& input, ImagingProgressCallback progress,
                void* context)
{
    params.Progress = progress;
    params.ProgressContext = context;
    CDIBPtr output;
    return filter.Run(output, input, params);
}

} // namespace

CDIBPtr ApplyDisplayEffect(int type, const CDIBPtr& input, ImagingProgressCallback progress, void* context)
{
    if (!input || !input->GetHeader())
        return {};
    CDIBPtr rgb = input->GetPixelFormat() == PixelFormatRGB24
                      ? input
                      : ConvertDIBFormat(input, PixelFormatRGB24, progress, context);
    if (!rgb)
        return {};
    switch (type) {
    case DisplayEffectSharpenEdges: {
        CConvolve filter;
        CConvolveParams params;
        params.Matrix = {0, -1, 0, -1, 8, -1, 0, -1, 0};
        params.DivisionFactor = 1;
        params.Bias = 0;
        params.RestoreEdges = 1;
        return RunLook(filter, params, rgb, progress, context);
    }
    case DisplayEffectNegative: {
        CNegative filter;
        CNegativeParams params;
        return RunLook(filter, params, rgb, progress, context);
    }
    case DisplayEffectUnsharpMask: {
        CUnsharpMask filter;
        CUnsharpMaskParams params;
        params.Amount = 40;
        params.Radius = 1.0f;
        params.Threshold = 10;
        return RunLook(filter, params, rgb, progress, context);
    }
    case DisplayEffectOrtonGlow: {
        COrton filter;
        COrtonParams params;
        params.Blurring = 0.2;
        return RunLook(filter, params, rgb, progress, context);
    }
    case DisplayEffectLomo: {
        CLomo filter;
        CLomoParams params;
        params.ColorDistotion = 20;
        params.Vignetting = 50;
        return RunLook(filter, params, rgb, progress, context);
    }
    case DisplayEffectBlackAndWhite: {
        CChannelMixer filter;
        CChannelMixerParams params;
        params.Red = 30;
        params.Blue = 11;
        params.Green = 59;
        params.Brightness = 0;
        return RunLook(filter, params, rgb, progress, context);
    }
    case DisplayEffectColorize: {
        CColorize filter;
        CColorizeParams params;
        params.HuePer = 8;
        params.SatPer = 24;
        return RunLook(filter, params, rgb, progress, context);
    }
    default:
        return {};
    }
}
