#pragma once
// The names of the edit actions: each is the key under which the edit-action
// factory creates its class (C<name>Action) and the name of the XML element
// in which the action stores itself, so it is what stands in action scripts.
// Names are compared exactly and case-sensitively. Each action but the
// selection also has a type number, in one of two ranges: filter actions and
// layer actions; the action steps are found by range and number.
#include <span>
#include <string_view>

namespace EditActionNames {
inline constexpr wchar_t AddLayer[] = L"AddLayer";
inline constexpr wchar_t ExposureBrightness[] = L"ExposureBrightness";
inline constexpr wchar_t ChannelMixer[] = L"ChannelMixer";
inline constexpr wchar_t ColorHSL[] = L"ColorHSL";
inline constexpr wchar_t DodgeAndBurn[] = L"DodgeAndBurn";
inline constexpr wchar_t Saturation[] = L"Saturation";
inline constexpr wchar_t Blur[] = L"Blur";
inline constexpr wchar_t Sharpen[] = L"Sharpen";
inline constexpr wchar_t Clone[] = L"Clone";
inline constexpr wchar_t Repair[] = L"Repair";
inline constexpr wchar_t BathroomWindow[] = L"BathroomWindow";
inline constexpr wchar_t Blinds[] = L"Blinds";
inline constexpr wchar_t Bulge[] = L"Bulge";
inline constexpr wchar_t Clarity[] = L"Clarity";
inline constexpr wchar_t ColoredEdges[] = L"ColoredEdges";
inline constexpr wchar_t Contours[] = L"Contours";
inline constexpr wchar_t CrayonDrawing[] = L"CrayonDrawing";
inline constexpr wchar_t Crosshatch[] = L"Crosshatch";
inline constexpr wchar_t Dauber[] = L"Dauber";
inline constexpr wchar_t Painting[] = L"Painting";
inline constexpr wchar_t EdgeDetect[] = L"EdgeDetect";
inline constexpr wchar_t Emboss[] = L"Emboss";
inline constexpr wchar_t FurryEdges[] = L"FurryEdges";
inline constexpr wchar_t GradientMap[] = L"GradientMap";
inline constexpr wchar_t GlowingEdges[] = L"GlowingEdges";
inline constexpr wchar_t Granite[] = L"Granite";
inline constexpr wchar_t Mirror[] = L"Mirror";
inline constexpr wchar_t Negative[] = L"Negative";
inline constexpr wchar_t OilPaint[] = L"OilPaint";
inline constexpr wchar_t Old[] = L"Old";
inline constexpr wchar_t Outline[] = L"Outline";
inline constexpr wchar_t Pencil[] = L"Pencil";
inline constexpr wchar_t Collage[] = L"Collage";
inline constexpr wchar_t Orton[] = L"Orton";
inline constexpr wchar_t Lomo[] = L"Lomo";
inline constexpr wchar_t PixelExplosion[] = L"PixelExplosion";
inline constexpr wchar_t Pixelate[] = L"Pixelate";
inline constexpr wchar_t Posterize[] = L"Posterize";
inline constexpr wchar_t RadialWaves[] = L"RadialWaves";
inline constexpr wchar_t Rain[] = L"Rain";
inline constexpr wchar_t Ripple[] = L"Ripple";
inline constexpr wchar_t ScatteredTiles[] = L"ScatteredTiles";
inline constexpr wchar_t Dramatic[] = L"Dramatic";
inline constexpr wchar_t Grunge[] = L"Grunge";
inline constexpr wchar_t Gloom[] = L"Gloom";
inline constexpr wchar_t PhotoEffect[] = L"PhotoEffect";
inline constexpr wchar_t Colorize[] = L"Colorize";
inline constexpr wchar_t Childhood[] = L"Childhood";
inline constexpr wchar_t Shift[] = L"Shift";
inline constexpr wchar_t Shear[] = L"Shear";
inline constexpr wchar_t Sobel[] = L"Sobel";
inline constexpr wchar_t Solarize[] = L"Solarize";
inline constexpr wchar_t StainedGlass[] = L"StainedGlass";
inline constexpr wchar_t Sunspot[] = L"Sunspot";
inline constexpr wchar_t Swirl[] = L"Swirl";
inline constexpr wchar_t Threshold[] = L"Threshold";
inline constexpr wchar_t Topography[] = L"Topography";
inline constexpr wchar_t Convolve[] = L"Convolve";
inline constexpr wchar_t Water[] = L"Water";
inline constexpr wchar_t WaterDrops[] = L"WaterDrops";
inline constexpr wchar_t Waves[] = L"Waves";
inline constexpr wchar_t Weave[] = L"Weave";
inline constexpr wchar_t Wind[] = L"Wind";
inline constexpr wchar_t Cartoon[] = L"Cartoon";
inline constexpr wchar_t UnsharpMask[] = L"UnsharpMask";
inline constexpr wchar_t GaussianBlur[] = L"GaussianBlur";
inline constexpr wchar_t LinearBlur[] = L"LinearBlur";
inline constexpr wchar_t RadialBlur[] = L"RadialBlur";
inline constexpr wchar_t Spread[] = L"Spread";
inline constexpr wchar_t ZoomBlur[] = L"ZoomBlur";
inline constexpr wchar_t SmartBlur[] = L"SmartBlur";
inline constexpr wchar_t LensBlur[] = L"LensBlur";
inline constexpr wchar_t TiltShift[] = L"TiltShift";
inline constexpr wchar_t SheetMetal[] = L"SheetMetal";
inline constexpr wchar_t Curves[] = L"Curves";
inline constexpr wchar_t SplitTone[] = L"SplitTone";
inline constexpr wchar_t AdvancedColorProcessor[] = L"AdvancedColorProcessor";
inline constexpr wchar_t Vignette[] = L"Vignette";
inline constexpr wchar_t Despeckle[] = L"Despeckle";
inline constexpr wchar_t Median[] = L"Median";
inline constexpr wchar_t PyramidNLMDenoise[] = L"PyramidNLMDenoise";
inline constexpr wchar_t AddNoise[] = L"AddNoise";
inline constexpr wchar_t RedEye[] = L"RedEye";
inline constexpr wchar_t Flip[] = L"Flip";
inline constexpr wchar_t ColorCast[] = L"ColorCast";
inline constexpr wchar_t ExposureAuto[] = L"ExposureAuto";
inline constexpr wchar_t LCEOneStep[] = L"LCEOneStep";
inline constexpr wchar_t LCESimple[] = L"LCESimple";
inline constexpr wchar_t LCELightEQ[] = L"LCELightEQ";
inline constexpr wchar_t LCELightCurve[] = L"LCELightCurve";
inline constexpr wchar_t ExposureLevels[] = L"ExposureLevels";
inline constexpr wchar_t PerspectiveCorrection[] = L"PerspectiveCorrection";
inline constexpr wchar_t RotateAngle[] = L"RotateAngle";
inline constexpr wchar_t SkinTune[] = L"SkinTune";
inline constexpr wchar_t Turbulence[] = L"Turbulence";
inline constexpr wchar_t Jiggle[] = L"Jiggle";
inline constexpr wchar_t DistortionCorrection[] = L"DistortionCorrection";
inline constexpr wchar_t Crop[] = L"Crop";
inline constexpr wchar_t Vibrance[] = L"Vibrance";
inline constexpr wchar_t Resize[] = L"Resize";
inline constexpr wchar_t Watermark[] = L"Watermark";
inline constexpr wchar_t Text[] = L"Text";
inline constexpr wchar_t Border[] = L"Border";
inline constexpr wchar_t Dehaze[] = L"Dehaze";
inline constexpr wchar_t FillFunction[] = L"FillFunction";
inline constexpr wchar_t MoveFunction[] = L"MoveFunction";
inline constexpr wchar_t AirBrush[] = L"AirBrush";
inline constexpr wchar_t EraserBrush[] = L"EraserBrush";
inline constexpr wchar_t RectangleFunction[] = L"RectangleFunction";
inline constexpr wchar_t GradientFunction[] = L"GradientFunction";
inline constexpr wchar_t EllipseFunction[] = L"EllipseFunction";
inline constexpr wchar_t LineFunction[] = L"LineFunction";
inline constexpr wchar_t PolygonFunction[] = L"PolygonFunction";
inline constexpr wchar_t BezierFunction[] = L"BezierFunction";
inline constexpr wchar_t AddEmptyLayer[] = L"AddEmptyLayer";
inline constexpr wchar_t AddAdjustmentLayer[] = L"AddAdjustmentLayer";
inline constexpr wchar_t EditAdjustmentLayer[] = L"EditAdjustmentLayer";
inline constexpr wchar_t AddLayerMask[] = L"AddLayerMask";
inline constexpr wchar_t AddLayerMaskFromSelection[] = L"AddLayerMaskFromSelection";
inline constexpr wchar_t SetLayerVisibility[] = L"SetLayerVisibility";
inline constexpr wchar_t SetLayerClipping[] = L"SetLayerClipping";
inline constexpr wchar_t SetLayerOpacity[] = L"SetLayerOpacity";
inline constexpr wchar_t SetLayerMaskFeathering[] = L"SetLayerMaskFeathering";
inline constexpr wchar_t SetLayerBlendMode[] = L"SetLayerBlendMode";
inline constexpr wchar_t SetLayerName[] = L"SetLayerName";
inline constexpr wchar_t DuplicateLayer[] = L"DuplicateLayer";
inline constexpr wchar_t DeleteLayer[] = L"DeleteLayer";
inline constexpr wchar_t DeleteLayerMask[] = L"DeleteLayerMask";
inline constexpr wchar_t SetLayerMaskTransparent[] = L"SetLayerMaskTransparent";
inline constexpr wchar_t FlattenImage[] = L"FlattenImage";
inline constexpr wchar_t MergeLayerDown[] = L"MergeLayerDown";
inline constexpr wchar_t MoveLayer[] = L"MoveLayer";
inline constexpr wchar_t InvertLayerMask[] = L"InvertLayerMask";
inline constexpr wchar_t Selection[] = L"Selection";
}  // namespace EditActionNames

// The base class family of an action; it also tells the number range:
// layer actions number 1 to 21, every other family but the selection shares
// the filter range 1 to 112.
enum class EditActionFamily {
  Layer,      // CLayerAction
  Filter,     // CFilterAction directly
  Brush,      // CBrushAction
  Drawing,    // CDrawingAction, not a brush
  Effect,     // CEffectAction
  Selection,  // CSelectionAction: no type number, no action step
};

enum class EditActionRange { Layer, Filter, None };

struct EditActionNameEntry {
  const wchar_t* name;
  EditActionFamily family;
  int typeNumber;  // 0 for the selection
};

EditActionRange GetEditActionRange(EditActionFamily family);

// Every action, in the order of definition (nothing depends on it).
std::span<const EditActionNameEntry> GetEditActionNameTable();

// Exact lookup; null when the name is not an action's.
const EditActionNameEntry* FindEditActionByName(std::wstring_view name);

// The action of a range and number; null when there is none.
const EditActionNameEntry* FindEditActionByType(EditActionRange range, int typeNumber);
