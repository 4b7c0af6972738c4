#include "imageview/effects/DisplaySharpener.h"

#include "imageview/effects/DisplayEffects.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/PixelFormat.h"

namespace {

CDIBPtr Sharpen(int type, const CDIBPtr& input, ImagingProgressCallback progress, void* context)
{
    if (type < DisplayEffectSharpenEdges || type > DisplayEffectLocalContrast || !input ||
        input->GetPixelFormat() != PixelFormatRGB24)
        return {};
    return ApplyDisplayEffect(type, input, progress, context);
}

} // namespace

CDisplaySharpener::CDisplaySharpener()
    : DisplayWorker(Settings{DisplayEffectUnsharpMask, IVM_SHARPENING_DONE, L"CDisplaySharpener Sharpening", true,
                             &Sharpen})
{
}

void CDisplaySharpener::Start(const CDIBPtr& input, const CDIBPtr&, const RECT& r1, const RECT& r2, SIZE size,
                              int reducedValue)
{
    DisplayWorker::Start(input, CDIBPtr(), r1, r2, size, reducedValue);
}
