#include "imaging/filters/tables/FilterOperationNameTable.h"

namespace {

constexpr FilterOperationName Filter(const wchar_t* name, std::int32_t effectFilterId = 0)
{
    return {name, 1, 0, effectFilterId};
}

constexpr FilterOperationName DrawingTool(const wchar_t* name)
{
    return {name, 1, 2, 0};
}

constexpr FilterOperationName Selection(const wchar_t* name)
{
    return {name, 0, 1, 0};
}

} // namespace

constinit const std::array<FilterOperationName, kFilterOperationNameCount> FilterOperationNameTable = {{
    Filter(L"AddNoise"),
    Filter(L"AddText"),
    Filter(L"AdvancedColor"),
    Filter(L"AutoLevels"),
    Filter(L"Borders"),
    Filter(L"ColorBalance"),
    Filter(L"ColoredEdges"),
    Filter(L"BlackAndWhite"),
    Filter(L"Crop"),
    Filter(L"Exposure"),
    Filter(L"Flip"),
    Filter(L"FurryEdges"),
    Filter(L"GaussianBlur"),
    Filter(L"Levels"),
    Filter(L"LinearBlur"),
    Filter(L"RadialBlur"),
    Filter(L"Resize"),
    Filter(L"Rotate"),
    Filter(L"Sharpen"),
    Filter(L"Spread"),
    Filter(L"ToneCurves"),
    Filter(L"Vignette"),
    Filter(L"Watermark"),
    Filter(L"WhiteBalance"),
    Filter(L"Wind"),
    Filter(L"ZoomBlur"),
    Filter(L"BathroomWindow", 37),
    Filter(L"Blinds", 46),
    Filter(L"Bulge", 36),
    Filter(L"Contours", 50),
    Filter(L"CrayonDrawing", 73),
    Filter(L"Crosshatch", 67),
    Filter(L"Dauber", 69),
    Filter(L"Oilwright", 70),
    Filter(L"DistortionCorrection", 107),
    Filter(L"Dramatic", 56),
    Filter(L"Grunge", 57),
    Filter(L"Gloom", 59),
    Filter(L"EdgeDetect", 84),
    Filter(L"Emboss", 52),
    Filter(L"GlowingEdges", 65),
    Filter(L"Granite", 80),
    Filter(L"Mirror", 35),
    Filter(L"Negative", 89),
    Filter(L"OilPaint", 71),
    Filter(L"Cartoon", 74),
    Filter(L"Old", 81),
    Filter(L"Outline", 83),
    Filter(L"PencilDrawing", 72),
    Filter(L"PerspectiveCorrection", 106),
    Filter(L"Pixelate", 39),
    Filter(L"PixelExplosion", 54),
    Filter(L"Posterize", 87),
    Filter(L"RadialWaves", 44),
    Filter(L"Rain", 79),
    Filter(L"Ripple", 40),
    Filter(L"ScatteredTiles", 55),
    Filter(L"SheetMetal", 60),
    Filter(L"Shift", 41),
    Filter(L"Sepia", 90),
    Filter(L"Slant", 45),
    Filter(L"Sobel", 85),
    Filter(L"StainedGlass", 64),
    Filter(L"Solarize", 88),
    Filter(L"Sunspot", 96),
    Filter(L"Swirl", 42),
    Filter(L"Threshold", 66),
    Filter(L"Topography", 61),
    Filter(L"Water", 77),
    Filter(L"WaterDrops", 78),
    Filter(L"Waves", 43),
    Filter(L"Weave", 63),
    DrawingTool(L"Airbrush"),
    DrawingTool(L"Line"),
    DrawingTool(L"Ellipse"),
    DrawingTool(L"Rectangle"),
    DrawingTool(L"DodgeandBurn"),
    DrawingTool(L"SaturationBrush"),
    DrawingTool(L"Gradient"),
    Selection(L"Selections"),
    Selection(L"SelectionInvert"),
}};

const FilterOperationName* FindFilterOperationName(std::wstring name)
{
    for (const FilterOperationName& row : FilterOperationNameTable)
        if (name == row.name)
            return &row;
    return nullptr;
}
