#include "imaging/names/EditActionNames.h"

#include <string>
#include <unordered_map>

namespace {

using enum EditActionFamily;

constexpr EditActionNameEntry kEditActions[] = {
    {EditActionNames::AddLayer, Layer, 2},
    {EditActionNames::ExposureBrightness, Filter, 1},
    {EditActionNames::ChannelMixer, Effect, 2},
    {EditActionNames::ColorHSL, Filter, 3},
    {EditActionNames::DodgeAndBurn, Brush, 4},
    {EditActionNames::Saturation, Brush, 5},
    {EditActionNames::Blur, Brush, 6},
    {EditActionNames::Sharpen, Brush, 7},
    {EditActionNames::Clone, Drawing, 8},
    {EditActionNames::Repair, Drawing, 9},
    {EditActionNames::BathroomWindow, Effect, 10},
    {EditActionNames::Blinds, Effect, 11},
    {EditActionNames::Bulge, Effect, 12},
    {EditActionNames::Clarity, Effect, 15},
    {EditActionNames::ColoredEdges, Effect, 17},
    {EditActionNames::Contours, Effect, 19},
    {EditActionNames::CrayonDrawing, Effect, 21},
    {EditActionNames::Crosshatch, Effect, 22},
    {EditActionNames::Dauber, Effect, 23},
    {EditActionNames::Painting, Effect, 40},
    {EditActionNames::EdgeDetect, Effect, 27},
    {EditActionNames::Emboss, Effect, 28},
    {EditActionNames::FurryEdges, Effect, 29},
    {EditActionNames::GradientMap, Effect, 31},
    {EditActionNames::GlowingEdges, Effect, 30},
    {EditActionNames::Granite, Effect, 32},
    {EditActionNames::Mirror, Effect, 34},
    {EditActionNames::Negative, Effect, 35},
    {EditActionNames::OilPaint, Effect, 36},
    {EditActionNames::Old, Effect, 37},
    {EditActionNames::Outline, Effect, 39},
    {EditActionNames::Pencil, Effect, 41},
    {EditActionNames::Collage, Effect, 16},
    {EditActionNames::Orton, Effect, 38},
    {EditActionNames::Lomo, Effect, 33},
    {EditActionNames::PixelExplosion, Effect, 43},
    {EditActionNames::Pixelate, Effect, 42},
    {EditActionNames::Posterize, Effect, 44},
    {EditActionNames::RadialWaves, Effect, 45},
    {EditActionNames::Rain, Effect, 46},
    {EditActionNames::Ripple, Effect, 47},
    {EditActionNames::ScatteredTiles, Effect, 48},
    {EditActionNames::Dramatic, Effect, 24},
    {EditActionNames::Grunge, Effect, 25},
    {EditActionNames::Gloom, Effect, 111},
    {EditActionNames::PhotoEffect, Effect, 26},
    {EditActionNames::Colorize, Effect, 18},
    {EditActionNames::Childhood, Effect, 14},
    {EditActionNames::Shift, Effect, 51},
    {EditActionNames::Shear, Effect, 49},
    {EditActionNames::Sobel, Effect, 52},
    {EditActionNames::Solarize, Effect, 53},
    {EditActionNames::StainedGlass, Effect, 54},
    {EditActionNames::Sunspot, Effect, 55},
    {EditActionNames::Swirl, Effect, 56},
    {EditActionNames::Threshold, Effect, 57},
    {EditActionNames::Topography, Effect, 58},
    {EditActionNames::Convolve, Effect, 20},
    {EditActionNames::Water, Effect, 59},
    {EditActionNames::WaterDrops, Effect, 60},
    {EditActionNames::Waves, Effect, 61},
    {EditActionNames::Weave, Effect, 62},
    {EditActionNames::Wind, Effect, 63},
    {EditActionNames::Cartoon, Effect, 13},
    {EditActionNames::UnsharpMask, Effect, 64},
    {EditActionNames::GaussianBlur, Effect, 65},
    {EditActionNames::LinearBlur, Effect, 66},
    {EditActionNames::RadialBlur, Effect, 67},
    {EditActionNames::Spread, Effect, 68},
    {EditActionNames::ZoomBlur, Effect, 69},
    {EditActionNames::SmartBlur, Effect, 70},
    {EditActionNames::LensBlur, Effect, 71},
    {EditActionNames::TiltShift, Effect, 72},
    {EditActionNames::SheetMetal, Effect, 50},
    {EditActionNames::Curves, Effect, 73},
    {EditActionNames::SplitTone, Effect, 74},
    {EditActionNames::AdvancedColorProcessor, Effect, 75},
    {EditActionNames::Vignette, Effect, 76},
    {EditActionNames::Despeckle, Effect, 77},
    {EditActionNames::Median, Effect, 78},
    {EditActionNames::PyramidNLMDenoise, Effect, 79},
    {EditActionNames::AddNoise, Effect, 80},
    {EditActionNames::RedEye, Effect, 81},
    {EditActionNames::Flip, Effect, 82},
    {EditActionNames::ColorCast, Effect, 83},
    {EditActionNames::ExposureAuto, Filter, 84},
    {EditActionNames::LCEOneStep, Filter, 85},
    {EditActionNames::LCESimple, Filter, 86},
    {EditActionNames::LCELightEQ, Filter, 87},
    {EditActionNames::LCELightCurve, Filter, 88},
    {EditActionNames::ExposureLevels, Filter, 89},
    {EditActionNames::PerspectiveCorrection, Effect, 90},
    {EditActionNames::RotateAngle, Filter, 91},
    {EditActionNames::SkinTune, Effect, 92},
    {EditActionNames::Turbulence, Effect, 93},
    {EditActionNames::Jiggle, Effect, 94},
    {EditActionNames::DistortionCorrection, Effect, 95},
    {EditActionNames::Crop, Effect, 96},
    {EditActionNames::Vibrance, Effect, 97},
    {EditActionNames::Resize, Effect, 98},
    {EditActionNames::Watermark, Effect, 99},
    {EditActionNames::Text, Effect, 100},
    {EditActionNames::Border, Effect, 101},
    {EditActionNames::Dehaze, Effect, 112},
    {EditActionNames::FillFunction, Drawing, 102},
    {EditActionNames::MoveFunction, Layer, 17},
    {EditActionNames::AirBrush, Brush, 103},
    {EditActionNames::EraserBrush, Drawing, 104},
    {EditActionNames::RectangleFunction, Drawing, 105},
    {EditActionNames::GradientFunction, Drawing, 106},
    {EditActionNames::EllipseFunction, Drawing, 107},
    {EditActionNames::LineFunction, Drawing, 108},
    {EditActionNames::PolygonFunction, Drawing, 109},
    {EditActionNames::BezierFunction, Drawing, 110},
    {EditActionNames::AddEmptyLayer, Layer, 1},
    {EditActionNames::AddAdjustmentLayer, Layer, 6},
    {EditActionNames::EditAdjustmentLayer, Layer, 7},
    {EditActionNames::AddLayerMask, Layer, 4},
    {EditActionNames::AddLayerMaskFromSelection, Layer, 5},
    {EditActionNames::SetLayerVisibility, Layer, 8},
    {EditActionNames::SetLayerClipping, Layer, 9},
    {EditActionNames::SetLayerOpacity, Layer, 10},
    {EditActionNames::SetLayerMaskFeathering, Layer, 11},
    {EditActionNames::SetLayerBlendMode, Layer, 12},
    {EditActionNames::SetLayerName, Layer, 13},
    {EditActionNames::DuplicateLayer, Layer, 14},
    {EditActionNames::DeleteLayer, Layer, 15},
    {EditActionNames::DeleteLayerMask, Layer, 16},
    {EditActionNames::SetLayerMaskTransparent, Layer, 18},
    {EditActionNames::FlattenImage, Layer, 3},
    {EditActionNames::MergeLayerDown, Layer, 19},
    {EditActionNames::MoveLayer, Layer, 20},
    {EditActionNames::InvertLayerMask, Layer, 21},
    {EditActionNames::Selection, Selection, 0},
};

}  // namespace

EditActionRange GetEditActionRange(EditActionFamily family) {
  switch (family) {
    case Layer: return EditActionRange::Layer;
    case Selection: return EditActionRange::None;
    default: return EditActionRange::Filter;
  }
}

std::span<const EditActionNameEntry> GetEditActionNameTable() { return kEditActions; }

const EditActionNameEntry* FindEditActionByName(std::wstring_view name) {
  static const std::unordered_map<std::wstring_view, const EditActionNameEntry*> byName = [] {
    std::unordered_map<std::wstring_view, const EditActionNameEntry*> map;
    for (const EditActionNameEntry& entry : kEditActions) map.emplace(entry.name, &entry);
    return map;
  }();
  auto found = byName.find(name);
  return found != byName.end() ? found->second : nullptr;
}

const EditActionNameEntry* FindEditActionByType(EditActionRange range, int typeNumber) {
  if (range == EditActionRange::None) return nullptr;
  for (const EditActionNameEntry& entry : kEditActions) {
    if (GetEditActionRange(entry.family) == range && entry.typeNumber == typeNumber) return &entry;
  }
  return nullptr;
}
