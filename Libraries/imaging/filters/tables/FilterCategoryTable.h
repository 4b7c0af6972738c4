#pragma once
// Edit mode's filter categories: the upper-case name that is also the name of
// the category's filter sheet, the number the capability table stores, and
// whether a sheet of the category remembers its selected tab.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct FilterCategory
{
    std::int32_t id;
    const wchar_t* name;
    std::int32_t remembersTab;
};

constexpr int kFilterCategoryCount = 34;

// Rows 20 and 21 hold ids 21 and 20; every other row holds its own index.
inline constexpr std::array<FilterCategory, kFilterCategoryCount> FilterCategoryTable = {{
    {0, L"INVALID", 0},
    {1, L"COLOR", 0},
    {2, L"ADVANCEDCOLOR", 1},
    {3, L"SELECTIONS", 0},
    {4, L"EXPOSURE", 0},
    {5, L"SHARPNESS", 0},
    {6, L"NOISE", 1},
    {7, L"EFFECTS", 0},
    {8, L"ROTATE", 0},
    {9, L"RESIZE", 0},
    {10, L"REDEYE", 0},
    {11, L"CROP", 0},
    {12, L"BUBBLETEXT", 0},
    {13, L"DISTORT", 1},
    {14, L"ARTISTIC", 1},
    {15, L"EDGES", 1},
    {16, L"USER_DEFINED", 1},
    {17, L"EFFECTS_COLOR", 1},
    {18, L"LIGHT", 1},
    {19, L"NATURE", 1},
    {21, L"RETRO", 1},
    {20, L"PAINTING", 1},
    {22, L"HEALING_BRUSH", 0},
    {23, L"DRAWING_TOOLS", 0},
    {24, L"TILT_SHIFT", 0},
    {25, L"DISTORTCORRECT", 0},
    {26, L"RAW", 0},
    {27, L"LCE", 1},
    {28, L"WATERMARK", 0},
    {29, L"BORDERS", 0},
    {30, L"DETAIL_BRUSH", 0},
    {31, L"DEVELOP", 0},
    {32, L"SKIN_TUNE", 0},
    {33, L"DEHAZE", 0},
}};

// The id of the category named exactly `name` (case-sensitive); 0, the
// "INVALID" category, when none is.
std::int32_t FindFilterCategoryId(std::wstring name);

// The `remembersTab` flag of that category; 0 when none is named so.
std::int32_t FindFilterCategoryFlag(std::wstring name);
