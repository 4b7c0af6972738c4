#include "app/tables/PaneControlSizes.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDpis[] = {96, 120, 144, 192};

TEST(PaneControlSizes, AtNinetySixEverySizeIsItsBase)
{
    const PaneControlSizes sizes = PaneControlSizes::Compute(ScreenDpiValues{96, 96});
    for (int i = 0; i < static_cast<int>(PaneSize::Count); ++i) {
        const auto id = static_cast<PaneSize>(i);
        if (id != PaneSize::LayerPaletteBandsCy) {
            EXPECT_EQ(sizes[id], PaneControlSizes::Row(id).base) << i;
        }
    }
    EXPECT_EQ(sizes[PaneSize::LayerPaletteBandsCy], 92);
}

TEST(PaneControlSizes, SizesAtEachScreen)
{
    struct Case
    {
        PaneSize size;
        int expected[4];  // at 96, 120, 144, 192
    };
    const Case cases[] = {
        {PaneSize::LayerPaletteDefaultCx, {275, 343, 412, 550}},
        {PaneSize::LayerPaletteDefaultCy, {400, 500, 600, 800}},
        {PaneSize::PropertyBarDefaultCx, {275, 343, 412, 550}},
        {PaneSize::ModeButtonSmallIconCx, {16, 20, 24, 32}},
        {PaneSize::ModeButtonFaceCy, {26, 32, 39, 52}},
        {PaneSize::ModeButtonGap, {5, 6, 7, 10}},
        {PaneSize::ThumbSliderThumbCx, {9, 11, 13, 18}},
        {PaneSize::AdjustmentLayerHintTop, {3, 3, 4, 6}},
        {PaneSize::InfoPaletteBarDefaultCy, {112, 140, 168, 224}},
        {PaneSize::LevelsHistogramCy, {236, 295, 354, 472}},
        {PaneSize::CollectionTreeItemCy, {18, 22, 27, 36}},
        // Each band is scaled before the two are added: 77 + 37 at 120.
        {PaneSize::LayerPaletteBandsCy, {92, 114, 138, 184}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i) {
            const PaneControlSizes sizes = PaneControlSizes::Compute(ScreenDpiValues{kDpis[i], kDpis[i]});
            EXPECT_EQ(sizes[c.size], c.expected[i]) << static_cast<int>(c.size) << " at " << kDpis[i];
        }
}

TEST(PaneControlSizes, SteppedAndPlainRulesPartBetweenSteps)
{
    // 168 DPI is 1.75: the step factor stays at 1.5.
    const PaneControlSizes sizes = PaneControlSizes::Compute(ScreenDpiValues{168, 168});
    EXPECT_EQ(sizes[PaneSize::CollectionTreeImageCx], 24);
    EXPECT_EQ(sizes[PaneSize::FileListIconCx], 28);
    EXPECT_EQ(sizes[PaneSize::LayerPaletteDefaultCx], 481);
}

TEST(PaneControlSizes, EachSizeFollowsItsOwnAxis)
{
    const PaneControlSizes sizes = PaneControlSizes::Compute(ScreenDpiValues{192, 96});
    EXPECT_EQ(sizes[PaneSize::LayerPaletteDefaultCx], 550);
    EXPECT_EQ(sizes[PaneSize::LayerPaletteDefaultCy], 400);
    EXPECT_EQ(sizes[PaneSize::ModeButtonLargeIconCx], 48);
    EXPECT_EQ(sizes[PaneSize::ModeButtonLargeIconCy], 24);
}

TEST(PaneControlSizes, DefaultObjectHoldsTheBases)
{
    const PaneControlSizes sizes;
    EXPECT_EQ(sizes[PaneSize::LayerPaletteDefaultCx], 275);
    EXPECT_EQ(sizes[PaneSize::LocalHeaderIconCy], 16);
}

} // namespace

TEST(ScreenDpiScale, WholeProductsStayWholeAtUnusualDpis)
{
    const struct
    {
        int value;
        int dpi;
        int scaled;
    } cases[] = {{240, 98, 245}, {432, 98, 441}, {480, 98, 490}, {96, 110, 110}, {13, 110, 14}, {0, 150, 0}};
    for (const auto& c : cases)
        EXPECT_EQ((ScreenDpiValues{c.dpi, c.dpi}).ScaleX(c.value), c.scaled) << c.value << " at " << c.dpi;
}
