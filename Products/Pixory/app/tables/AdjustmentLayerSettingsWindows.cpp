#include "app/tables/AdjustmentLayerSettingsWindows.h"

#include <cstring>
#include <iterator>

namespace {

// Index = kind - 1.
constexpr const char* kSettingsWindowClasses[] = {
    "CLayerPaletteAdjustmentLayerBrightnessSettingsWnd",
    "CLayerPaletteAdjustmentLayerBlurSettingsWnd",
    "CLayerPaletteAdjustmentLayerSaturationSettingsWnd",
    "CLayerPaletteAdjustmentLayerPosterizeSettingsWnd",
    "CLayerPaletteAdjustmentLayerCurvesSettingsWnd",
    "CLayerPaletteAdjustmentLayerInvertSettingsWnd",
    "CLayerPaletteAdjustmentLayerDirectionalBlurSettingsWnd",
    "CLayerPaletteAdjustmentLayerAddSolidColorSettingsWnd",
    "CLayerPaletteAdjustmentLayerBlackAndWhiteSettingsWnd",
    "CLayerPaletteAdjustmentLayerThresholdSettingsWnd",
    "CLayerPaletteAdjustmentLayerHSLSettingsWnd",
    "CLayerPaletteAdjustmentLayerRGBSettingsWnd",
    "CLayerPaletteAdjustmentLayerClaritySettingsWnd",
    "CLayerPaletteAdjustmentLayerLevelsSettingsWnd",
    "CLayerPaletteAdjustmentLayerVignetteSettingsWnd",
    "CLayerPaletteAdjustmentLayerSharpenSettingsWnd",
    "CLayerPaletteAdjustmentLayerColorBalanceSettingsWnd",
    "CLayerPaletteAdjustmentLayerVibranceSettingsWnd",
    "CLayerPaletteAdjustmentLayerAdvancedColorSettingsWnd",
    "CLayerPaletteAdjustmentLayerLCESettingsWnd",
    "CLayerPaletteAdjustmentLayerGradientMapSettingsWnd",
    "CLayerPaletteAdjustmentLayerSkinTuneSettingsWnd",
    "CLayerPaletteAdjustmentLayerPhotoEffectSettingsWnd",
    "CLayerPaletteAdjustmentLayerWhiteBalanceSettingsWnd",
    "CLayerPaletteAdjustmentLayerDehazeSettingsWnd",
    "CLayerPaletteAdjustmentLayerDenoiseSettingsWnd",
    "CLayerPaletteAdjustmentLayerLowLightSettingsWnd",
};

static_assert(std::size(kSettingsWindowClasses) == kAdjustmentLayerKindCount);

} // namespace

const char* AdjustmentLayerSettingsWindowClass(int kind)
{
    if (kind < 1 || kind > kAdjustmentLayerKindCount)
        return nullptr;
    return kSettingsWindowClasses[kind - 1];
}

bool CanReuseAdjustmentLayerSettingsWindow(const char* openWindowClass, int kind)
{
    const char* wanted = AdjustmentLayerSettingsWindowClass(kind);
    return wanted && openWindowClass && std::strcmp(wanted, openWindowClass) == 0;
}
