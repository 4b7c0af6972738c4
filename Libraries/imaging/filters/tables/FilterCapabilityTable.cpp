#include "imaging/filters/tables/FilterCapabilityTable.h"

#include "imaging/filters/tables/FilterCategoryTable.h"

#include <atomic>
#include <string_view>

namespace {

constexpr std::int32_t Category(std::wstring_view name)
{
    for (const FilterCategory& category : FilterCategoryTable)
        if (name == category.name)
            return category.id;
    return -1;
}

constexpr int kImageDifferenceRow = 98;

// Row 98's `offered` cell is 0 here; the queries read it from
// gImageDifferenceOffered instead, which start-up loads from the setting.
constexpr std::array<FilterCapability, kFilterCapabilityCount> kRows = {{
    {0, Category(L"INVALID"), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 0, 1},
    {1, Category(L"EXPOSURE"), 26633, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 1, 0},  // CExposureAutoDlg
    {2, Category(L"EXPOSURE"), 26632, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 1, 0},  // CExposureBrightnessDlg
    {3, Category(L"EXPOSURE"), 26631, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 1, 1},  // CExposureLevelsDlg
    {4, Category(L"EXPOSURE"), 26790, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 1, 0},  // CCurvesDlg
    {5, Category(L"SELECTIONS"), 26070, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {6, Category(L"SELECTIONS"), 26070, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {7, Category(L"SELECTIONS"), 26070, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {8, Category(L"SELECTIONS"), 26070, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {19, Category(L"DRAWING_TOOLS"), 26070, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {9, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {10, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {11, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {12, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {13, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {14, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {15, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {16, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {17, Category(L"DRAWING_TOOLS"), 26177, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},
    {20, Category(L"COLOR"), 26635, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 0},  // CColorHSLDlg
    {21, Category(L"COLOR"), 26634, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 0, 0},
    {22, Category(L"COLOR"), 26636, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 1},  // CColorCastDlg
    {23, Category(L"COLOR"), 26637, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, 1, 1, 0, 0},  // CColorAutoDlg
    {24, Category(L"COLOR"), 26636, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 1},  // CColorCastAndTemperatureDlg
    {25, Category(L"COLOR"), 0, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 0},  // CChannelMixerDlg
    {26, Category(L"ADVANCEDCOLOR"), 26129, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 1},  // CAdvancedColorOldDlg
    {27, Category(L"ADVANCEDCOLOR"), 26129, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 1},  // CAdvancedColorNewDlg
    {28, Category(L"COLOR"), 27549, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 1, 0},  // CSplitToneDlg
    {29, Category(L"SHARPNESS"), 26630, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // CSharpnessUnsharpMaskDlg
    {30, Category(L"SHARPNESS"), 26639, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // CSharpnessBlurDlg
    {113, Category(L"SHARPNESS"), 27596, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {31, Category(L"NOISE"), 26650, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // CNoiseRemoveDlg, CNoiseReductionDlg
    {32, Category(L"NOISE"), 26629, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CNoiseAddDlg
    {33, Category(L"NOISE"), 27099, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, 1, 1, 0, 0},
    {34, Category(L"EFFECTS"), -1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},  // CEffectsBrowserDlg
    {35, Category(L"DISTORT"), 26726, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // special effect "Mirror"
    {36, Category(L"DISTORT"), 26744, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // special effect "Bulge"
    {37, Category(L"DISTORT"), 26775, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "BathroomWindow"
    {38, Category(L"DISTORT"), 26306, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 1, 0},
    {39, Category(L"DISTORT"), 26840, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Pixelate"
    {40, Category(L"DISTORT"), 26852, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // special effect "Ripple"
    {41, Category(L"DISTORT"), 26861, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Shift"
    {42, Category(L"DISTORT"), 26821, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // special effect "Swirl"
    {43, Category(L"DISTORT"), 26792, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Waves"
    {44, Category(L"DISTORT"), 26793, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // special effect "RadialWaves"
    {45, Category(L"DISTORT"), 26888, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Slant"
    {46, Category(L"ARTISTIC"), 26781, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Blinds"
    {47, Category(L"ARTISTIC"), 27525, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {48, Category(L"ARTISTIC"), 27526, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {49, Category(L"ARTISTIC"), 27527, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {50, Category(L"ARTISTIC"), 26788, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Contours"
    {51, Category(L"ARTISTIC"), 26748, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CColoredEdgesDlg
    {52, Category(L"ARTISTIC"), 26738, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Emboss"
    {53, Category(L"ARTISTIC"), 26766, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CFurryEdgesDlg
    {54, Category(L"ARTISTIC"), 26845, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 1},  // special effect "PixelExplosion"
    {55, Category(L"ARTISTIC"), 26730, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "ScatteredTiles"
    {56, Category(L"ARTISTIC"), 26261, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Dramatic"
    {57, Category(L"ARTISTIC"), 26308, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 1, 0},  // special effect "Grunge"
    {58, Category(L"ARTISTIC"), 26309, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 1, 0},  // CPhotoEffectDlg
    {59, Category(L"ARTISTIC"), 28051, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 1, 0},  // special effect "Gloom"
    {60, Category(L"ARTISTIC"), 26856, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "SheetMetal"
    {61, Category(L"ARTISTIC"), 26826, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Topography"
    {62, Category(L"ARTISTIC"), 26752, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CWindDlg
    {63, Category(L"ARTISTIC"), 26883, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Weave"
    {64, Category(L"ARTISTIC"), 26881, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "StainedGlass"
    {65, Category(L"ARTISTIC"), 26885, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "GlowingEdges"
    {66, Category(L"ARTISTIC"), 26725, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Threshold"
    {67, Category(L"ARTISTIC"), 26808, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Crosshatch"
    {68, Category(L"TILT_SHIFT"), 26226, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CTiltShiftDlg
    {69, Category(L"PAINTING"), 26830, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Dauber"
    {70, Category(L"PAINTING"), 26265, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Oilwright"
    {71, Category(L"PAINTING"), 26836, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "OilPaint"
    {72, Category(L"PAINTING"), 26809, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "PencilDrawing"
    {73, Category(L"PAINTING"), 26886, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "CrayonDrawing"
    {74, Category(L"PAINTING"), 26258, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Cartoon"
    {75, Category(L"NATURE"), 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 0, 0},
    {76, Category(L"NATURE"), 26305, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 1, 0},
    {77, Category(L"NATURE"), 26878, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Water"
    {78, Category(L"NATURE"), 26916, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "WaterDrops"
    {79, Category(L"NATURE"), 26882, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Rain"
    {80, Category(L"NATURE"), 26889, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Granite"
    {81, Category(L"RETRO"), 26890, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Old"
    {90, Category(L"RETRO"), 26807, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Sepia"
    {91, Category(L"RETRO"), 26272, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {92, Category(L"RETRO"), 26273, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {93, Category(L"RETRO"), 26274, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {94, Category(L"RETRO"), 26275, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {95, Category(L"RETRO"), 26276, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},
    {82, Category(L"WATERMARK"), 26986, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 0, 0},  // CWatermarkDlg
    {83, Category(L"EDGES"), 26880, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Outline"
    {84, Category(L"EDGES"), 26804, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "EdgeDetect"
    {85, Category(L"EDGES"), 26884, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Sobel"
    {86, Category(L"USER_DEFINED"), 26764, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CUserDefinedConvolutionDlg
    {119, Category(L"EFFECTS_COLOR"), 26296, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 1, 0},  // CGradientMapDlg
    {87, Category(L"EFFECTS_COLOR"), 26728, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Posterize"
    {88, Category(L"EFFECTS_COLOR"), 26862, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Solarize"
    {89, Category(L"EFFECTS_COLOR"), 26806, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // special effect "Negative"
    {112, Category(L"EFFECTS_COLOR"), 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0, 0},
    {114, Category(L"EFFECTS_COLOR"), 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0, 0},  // CImageDifferenceDlg; offered only when "Difference Enabled" is set
    {96, Category(L"LIGHT"), 26734, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 1},  // special effect "Sunspot"
    {97, Category(L"REDEYE"), 26621, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 0, 1},  // CRedeyeDlg
    {98, Category(L"CROP"), 26623, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 1},  // CCropDlg
    {99, Category(L"RESIZE"), 26627, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},  // CResizeDlg
    {100, Category(L"BORDERS"), 27255, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},  // CBorderDlg
    {101, Category(L"BORDERS"), 26891, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 1},  // CVignetteDlg
    {102, Category(L"ROTATE"), 26647, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},  // CRotateAngleDlg
    {103, Category(L"ROTATE"), 26628, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 1, 0},  // CFlipDlg
    {104, Category(L"BUBBLETEXT"), 26651, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 1, 0, 0},  // CBubbleTextDlg
    {105, Category(L"HEALING_BRUSH"), 26958, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 0, 1},  // CRepairToolDlg
    {111, Category(L"EXPOSURE"), 26178, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 0, 1},  // CDodgeAndBurnToolDlg
    {106, Category(L"DISTORTCORRECT"), 26892, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 0},  // special effect "PerspectiveCorrection"
    {107, Category(L"DISTORTCORRECT"), 26870, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, 0, 1},  // special effect "DistortionCorrection"
    {108, Category(L"RAW"), 26976, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, 1, 1, 0, 0},
    {109, Category(L"DEVELOP"), 26976, {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, 1, 1, 0, 1},  // CDevelopPage
    {110, Category(L"LCE"), 26978, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 1, 1},  // CLCELightEQDlg, CLCELightEQSimpleDlg, CLCELightCurveDlg, CLCESimple2Dlg, CLCEOneSliderDlg
    {115, Category(L"DETAIL_BRUSH"), 26230, {0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1}, 1, 1, 0, 1},  // CDetailBrushDlg
    {120, Category(L"SKIN_TUNE"), 8238, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}, 1, 0, 1, 1},  // CSkinTuneDlg
    {121, Category(L"DEHAZE"), 8244, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, 1, 0, 1, 1},  // CDehazeDlg
}};

static_assert(kRows[kImageDifferenceRow].filterId == kImageDifferenceFilterId);

constexpr bool EveryRowHasACategory()
{
    for (const FilterCapability& row : kRows)
        if (row.categoryId < 0)
            return false;
    return true;
}
static_assert(EveryRowHasACategory());

std::atomic<std::int32_t> gImageDifferenceOffered{0};

std::int32_t OfferedCell(int index)
{
    if (index == kImageDifferenceRow)
        return gImageDifferenceOffered.load(std::memory_order_acquire);
    return kRows[index].offered;
}

int FormatColumn(std::int32_t pixelFormat)
{
    for (int column = 0; column < kFilterFormatColumnCount; ++column)
        if (FilterFormatColumnCodes[column] == pixelFormat)
            return column;
    return -1;
}

} // namespace

FilterCapability FilterCapabilityRow(int index)
{
    FilterCapability row = kRows.at(static_cast<std::size_t>(index));
    row.offered = OfferedCell(index);
    return row;
}

void LoadDifferenceEnabledSetting(const std::function<std::optional<DWORD>()>& readValue)
{
    const std::optional<DWORD> value = readValue ? readValue() : std::nullopt;
    gImageDifferenceOffered.store(value.value_or(0) != 0 ? static_cast<std::int32_t>(*value) : 0,
                                  std::memory_order_release);
}

int FilterHasModeKeys(std::int32_t filterId)
{
    for (const FilterCapability& row : kRows)
        if (row.filterId == filterId && row.modeKeys != 0)
            return 1;
    return 0;
}

int IsFilterOffered(std::int32_t filterId)
{
    for (int index = 0; index < kFilterCapabilityCount; ++index)
        if (kRows[index].filterId == filterId && OfferedCell(index) != 0)
            return 1;
    return 0;
}

int FilterAllowsViewTool(std::int32_t filterId)
{
    for (const FilterCapability& row : kRows)
        if (row.filterId == filterId && row.viewTool != 0)
            return 1;
    return 0;
}

int CategorySupportsPixelFormat(std::int32_t categoryId, std::int32_t pixelFormat)
{
    const int column = FormatColumn(pixelFormat);
    if (column < 0)
        return 0;
    for (const FilterCapability& row : kRows)
        if (row.categoryId == categoryId && row.formats[column] != 0)
            return 1;
    return 0;
}

int FilterSupportsPixelFormat(std::int32_t filterId, std::int32_t pixelFormat)
{
    if (filterId == kRawDevelopFilterId)
        return 1;
    const int column = FormatColumn(pixelFormat);
    if (column < 0)
        return 0;
    for (const FilterCapability& row : kRows)
        if (row.filterId == filterId && row.formats[column] != 0)
            return 1;
    return 0;
}
