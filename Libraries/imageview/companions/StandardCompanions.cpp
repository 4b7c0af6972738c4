#include "imageview/companions/StandardCompanions.h"

#include "imageview/effects/DisplayEffectWorker.h"
#include "imageview/effects/DisplaySharpener.h"
#include "imageview/magnifier/MagnifyWindow.h"
#include "imageview/navigator/SurveyWindow.h"
#include "imageview/view/ImageViewCompanions.h"

void InstallStandardImageViewCompanions(HINSTANCE module)
{
    ImageViewCompanionMakers makers;
    makers.makeSharpener = [] { return std::make_unique<CDisplaySharpener>(); };
    makers.makeEffectWorker = [](int effectType) {
        auto worker = std::make_unique<DisplayEffectWorker>();
        worker->SetEffectType(effectType);
        return std::unique_ptr<IDisplayWorker>(std::move(worker));
    };
    makers.createNavigator = [module](HWND parent) { return CreateSurveyWindow(module, parent, TRUE); };
    makers.createMagnifier = [module](HWND parent) { return CreateMagnifyWindow(module, parent); };
    InstallImageViewCompanions(makers);
}
