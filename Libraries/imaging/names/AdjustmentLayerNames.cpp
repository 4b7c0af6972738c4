#include "imaging/names/AdjustmentLayerNames.h"

namespace {

namespace N = AdjustmentLayerNames;

constexpr AdjustmentLayerKindEntry kKinds[] = {
    {N::Exposure, 1},       {N::Blur, 2},          {N::Saturation, 3},
    {N::Posterize, 4},      {N::Curves, 5},        {N::Invert, 6},
    {N::DirectionalBlur, 7}, {N::AddSolidColor, 8}, {N::BlackAndWhite, 9},
    {N::Threshold, 10},     {N::HSL, 11},          {N::RGB, 12},
    {N::Clarity, 13},       {N::Levels, 14},       {N::Vignette, 15},
    {N::Sharpen, 16},       {N::ColorBalance, 17}, {N::Vibrance, 18},
    {N::AdvancedColor, 19}, {N::LCE, 20},          {N::GradientMap, 21},
    {N::SkinTune, 22},      {N::PhotoEffect, 23},  {N::WhiteBalance, 24},
    {N::Dehaze, 25},        {N::Denoise, 26},      {N::LowLight, 27},
};

}  // namespace

std::span<const AdjustmentLayerKindEntry> GetAdjustmentLayerKindTable() { return kKinds; }

const AdjustmentLayerKindEntry* FindAdjustmentLayerKindByName(std::wstring_view name) {
  for (const AdjustmentLayerKindEntry& kind : kKinds) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

const AdjustmentLayerKindEntry* FindAdjustmentLayerKindByType(int typeNumber) {
  if (typeNumber < 1 || typeNumber > static_cast<int>(std::size(kKinds))) return nullptr;
  return &kKinds[typeNumber - 1];
}
