#include "app/tables/ThemeColorSets.h"

#include <atomic>

namespace {

// Constant-initialised and trivially destroyed, so that the sets' destructors
// at exit still find it.
constinit std::atomic<ThemeBrushDeleter> g_brushDeleter{nullptr};

} // namespace

void SetThemeBrushDeleter(ThemeBrushDeleter deleter)
{
    g_brushDeleter.store(deleter);
}

ThemeColorSet::~ThemeColorSet()
{
    DeleteBrushes();
}

void ThemeColorSet::DeleteBrushes()
{
    const ThemeBrushDeleter deleter = g_brushDeleter.load();
    for (HGDIOBJ__*& brush : brushes) {
        if (brush && deleter)
            deleter(brush);
        brush = nullptr;
    }
}

std::array<ThemeColorSet, kThemeColorSetCount>& ThemeColorSets()
{
    static std::array<ThemeColorSet, kThemeColorSetCount> sets;
    return sets;
}
