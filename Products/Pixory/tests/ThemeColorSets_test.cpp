#include "app/tables/ThemeColorSets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<HGDIOBJ__*> g_deleted;

void RecordDeletion(HGDIOBJ__* brush)
{
    g_deleted.push_back(brush);
}

HGDIOBJ__* Brush(std::uintptr_t n)
{
    return reinterpret_cast<HGDIOBJ__*>(n * 16);
}

TEST(ThemeColorSets, FourSetsWithEmptyBrushesAtStart)
{
    const auto& sets = ThemeColorSets();
    EXPECT_EQ(sets.size(), 4u);
    for (const ThemeColorSet& set : sets)
        for (HGDIOBJ__* brush : set.brushes)
            EXPECT_EQ(brush, nullptr);
}

TEST(ThemeColorSets, HeldBrushesAreDeletedOnce)
{
    g_deleted.clear();
    SetThemeBrushDeleter(&RecordDeletion);
    {
        ThemeColorSet set;
        set.brushes[0] = Brush(1);
        set.brushes[5] = Brush(2);
        set.DeleteBrushes();
        EXPECT_EQ(g_deleted, (std::vector<HGDIOBJ__*>{Brush(1), Brush(2)}));
        set.brushes[3] = Brush(3);
    }
    EXPECT_EQ(g_deleted, (std::vector<HGDIOBJ__*>{Brush(1), Brush(2), Brush(3)}));
    SetThemeBrushDeleter(nullptr);
}

} // namespace
