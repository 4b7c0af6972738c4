#include "app/options/OptionsDpi.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsDpi, ScalesTruncateAndUnscalesRound)
{
    const struct {
        int dpi;
        int n;
        int scaled;
        int unscaled;
    } cases[] = {
        {96, 130, 130, 130}, {144, 130, 195, 87},  {144, 1, 1, 1},   {144, 3, 4, 2},
        {120, 1, 1, 1},      {120, 130, 162, 104}, {192, -3, -6, -2}, {144, 195, 292, 130},
    };
    for (const auto& row : cases) {
        OptionsDpi::Set(row.dpi, row.dpi);
        EXPECT_EQ(OptionsDpi::ScaleX(row.n), row.scaled) << row.dpi << " " << row.n;
        EXPECT_EQ(OptionsDpi::ScaleY(row.n), row.scaled) << row.dpi << " " << row.n;
        EXPECT_EQ(OptionsDpi::UnscaleX(row.n), row.unscaled) << row.dpi << " " << row.n;
    }
    OptionsDpi::Set(96, 144);
    EXPECT_EQ(OptionsDpi::ScaleX(80), 80);
    EXPECT_EQ(OptionsDpi::ScaleY(80), 120);
    OptionsDpi::Set(0, -5);  // nonsense falls back to 96
    EXPECT_EQ(OptionsDpi::X(), 96);
    EXPECT_EQ(OptionsDpi::Y(), 96);
}

}  // namespace
