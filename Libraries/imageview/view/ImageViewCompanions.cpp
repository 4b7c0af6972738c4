#include "imageview/view/ImageViewCompanions.h"

namespace {

ImageViewCompanionMakers& Installed()
{
    static ImageViewCompanionMakers makers;
    return makers;
}

} // namespace

void InstallImageViewCompanions(const ImageViewCompanionMakers& makers)
{
    ImageViewCompanionMakers& installed = Installed();
    if (makers.makeSharpener)
        installed.makeSharpener = makers.makeSharpener;
    if (makers.makeEffectWorker)
        installed.makeEffectWorker = makers.makeEffectWorker;
    if (makers.createNavigator)
        installed.createNavigator = makers.createNavigator;
    if (makers.createMagnifier)
        installed.createMagnifier = makers.createMagnifier;
}

const ImageViewCompanionMakers& ImageViewCompanions()
{
    return Installed();
}
