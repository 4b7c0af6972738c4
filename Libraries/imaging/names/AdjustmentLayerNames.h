#pragma once
// The kinds of adjustment-layer settings. A kind's name is the element in
// which its settings store themselves (written with "version" 1, refused on
// reading above major version 1) and the key under which the settings factory
// creates C<name>Settings; its type number (1 to 27) is what the older layer
// property record stores under "AdjustmentLayerType".
#include <span>
#include <string_view>

namespace AdjustmentLayerNames {
inline constexpr wchar_t Exposure[] = L"AdjustmentLayerExposure";
inline constexpr wchar_t Blur[] = L"AdjustmentLayerBlur";
inline constexpr wchar_t Saturation[] = L"AdjustmentLayerSaturation";
inline constexpr wchar_t Posterize[] = L"AdjustmentLayerPosterize";
inline constexpr wchar_t Curves[] = L"AdjustmentLayerCurves";
inline constexpr wchar_t Invert[] = L"AdjustmentLayerInvert";
inline constexpr wchar_t DirectionalBlur[] = L"AdjustmentLayerDirectionalBlur";
inline constexpr wchar_t AddSolidColor[] = L"AdjustmentLayerAddSolidColor";
inline constexpr wchar_t BlackAndWhite[] = L"AdjustmentLayerBlackAndWhite";
inline constexpr wchar_t Threshold[] = L"AdjustmentLayerThreshold";
inline constexpr wchar_t HSL[] = L"AdjustmentLayerHSL";
inline constexpr wchar_t RGB[] = L"AdjustmentLayerRGB";
inline constexpr wchar_t Clarity[] = L"AdjustmentLayerClarity";
inline constexpr wchar_t Levels[] = L"AdjustmentLayerLevels";
inline constexpr wchar_t Vignette[] = L"AdjustmentLayerVignette";
inline constexpr wchar_t Sharpen[] = L"AdjustmentLayerSharpen";
inline constexpr wchar_t ColorBalance[] = L"AdjustmentLayerColorBalance";
inline constexpr wchar_t Vibrance[] = L"AdjustmentLayerVibrance";
inline constexpr wchar_t AdvancedColor[] = L"AdjustmentLayerAdvancedColor";
inline constexpr wchar_t LCE[] = L"AdjustmentLayerLCE";
inline constexpr wchar_t GradientMap[] = L"AdjustmentLayerGradientMap";
inline constexpr wchar_t SkinTune[] = L"AdjustmentLayerSkinTune";
inline constexpr wchar_t PhotoEffect[] = L"AdjustmentLayerPhotoEffect";
inline constexpr wchar_t WhiteBalance[] = L"AdjustmentLayerWhiteBalance";
inline constexpr wchar_t Dehaze[] = L"AdjustmentLayerDehaze";
inline constexpr wchar_t Denoise[] = L"AdjustmentLayerDenoise";
inline constexpr wchar_t LowLight[] = L"AdjustmentLayerLowLight";

// The element that holds one settings element as its first child. The same
// text serves the settings and layer-property code and, as the element of
// the adjustment-layer page's property record, the layered file.
inline constexpr wchar_t Setting[] = L"AdjustmentLayerSetting";
inline constexpr wchar_t PagePropertiesSetting[] = L"AdjustmentLayerSetting";

// The older layer property record's key for the type number.
inline constexpr wchar_t TypeKey[] = L"AdjustmentLayerType";
}  // namespace AdjustmentLayerNames

struct AdjustmentLayerKindEntry {
  const wchar_t* name;
  int typeNumber;
};

// The highest major "version" a settings element may carry.
inline constexpr unsigned kAdjustmentLayerSettingsMajorVersion = 1;

// The 27 kinds in type-number order.
std::span<const AdjustmentLayerKindEntry> GetAdjustmentLayerKindTable();

// Exact, case-sensitive lookup; null when the name is no kind's.
const AdjustmentLayerKindEntry* FindAdjustmentLayerKindByName(std::wstring_view name);
// Null for a number outside 1 to 27.
const AdjustmentLayerKindEntry* FindAdjustmentLayerKindByType(int typeNumber);
