#include "plugins/tables/PlugInTables.h"

#include "plugins/host/ID_PlugIn.h"

#include <gtest/gtest.h>

TEST(PlugInTables, ModulesKeepModuleOrderAndCopiesNeverDeleteThem)
{
    // Module objects are made unloaded; nothing is loaded here.
    auto* b = new ID_PlugIn(L"/a/b.zpm");
    auto* upperA = new ID_PlugIn(L"/a/A.zpm");
    auto* first = new ID_PlugIn(L"/a/z.zpm");
    first->SetOrderWord(1);
    auto* lowerA = new ID_PlugIn(L"/other/a.zpm");

    STable<ID_PlugIn> family;
    family.SetOwnsElements(TRUE);
    for (ID_PlugIn* module : {b, upperA, first, lowerA})
        AddInModuleOrder(family, module);
    // Names without regard to case; equal modules keep their insertion order.
    EXPECT_EQ(std::vector<ID_PlugIn*>(family.begin(), family.end()),
              (std::vector<ID_PlugIn*>{first, upperA, lowerA, b}));

    PlugIn* x = upperA;
    PlugIn* y = lowerA;
    PlugIn* z = b;
    EXPECT_EQ(ComparePlugInsForSort(x, y), 0);
    EXPECT_EQ(ComparePlugInsForSort(x, z), -1);
    EXPECT_EQ(ComparePlugInsForSort(z, x), 1);

    {
        STable<ID_PlugIn> copy(family);
        EXPECT_FALSE(copy.OwnsElements());
    }
    EXPECT_EQ(family.GetAt(0)->OrderWord(), 1);  // still alive (ASan would tell)
}

TEST(PlugInTables, FormatRowsCompareByNameWithoutCase)
{
    const char jpeg[8] = "JPEG";
    const char lower[8] = "jpeg";
    const char tiff[8] = "TIFF";
    const char full[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    EXPECT_EQ(CompareFormatRowsByName(jpeg, lower), 0);
    EXPECT_EQ(CompareFormatRowsByName(jpeg, tiff), -1);
    EXPECT_EQ(CompareFormatRowsByName(tiff, jpeg), 1);
    EXPECT_EQ(CompareFormatRowsByName(full, full), 0);
}
