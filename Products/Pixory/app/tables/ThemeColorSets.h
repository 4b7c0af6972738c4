#pragma once
// The theme engine's four colour sets (0 to 3). The windows of every mode take
// their brushes from the set the theme engine selects; start-up makes the
// sets with their brushes empty, the theme engine fills them, and exit
// deletes every brush still held.
//
// The colour fields of a set belong to the theme engine and join the record
// when it lands; the brushes are what start-up and exit handle.
#include <array>

struct HGDIOBJ__;

constexpr int kThemeColorSetCount = 4;
constexpr int kThemeColorSetBrushCount = 6;

// Deletes one brush; set by the window framework when it starts. Brushes are
// left alone at exit when it was never set.
using ThemeBrushDeleter = void (*)(HGDIOBJ__* brush);
void SetThemeBrushDeleter(ThemeBrushDeleter deleter);

struct ThemeColorSet
{
    std::array<HGDIOBJ__*, kThemeColorSetBrushCount> brushes{};

    ThemeColorSet() = default;
    ThemeColorSet(const ThemeColorSet&) = delete;
    ThemeColorSet& operator=(const ThemeColorSet&) = delete;
    ~ThemeColorSet();

    // Deletes the brushes held and empties their slots.
    void DeleteBrushes();
};

std::array<ThemeColorSet, kThemeColorSetCount>& ThemeColorSets();
