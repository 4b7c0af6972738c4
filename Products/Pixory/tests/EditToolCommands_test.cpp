#include "app/tables/EditToolCommands.h"

#include <gtest/gtest.h>

TEST(EditToolCommands, EveryCommandOfTheRangeSelectsItsTool)
{
    const int tools[] = {0, 19, 5, 6, 8, 7, 18, 17, 116, 9, 13, 14, 11, 12, 10, 15, 16, 118};
    static_assert(std::size(tools) == kLastEditToolCommand - kFirstEditToolCommand + 1);
    for (int command = kFirstEditToolCommand; command <= kLastEditToolCommand; ++command)
        EXPECT_EQ(EditToolForCommand(command), tools[command - kFirstEditToolCommand]) << command;
}

TEST(EditToolCommands, CommandsWithoutEntryMapToToolZero)
{
    EXPECT_EQ(EditToolForCommand(kFirstEditToolCommand - 1), 0);
    EXPECT_EQ(EditToolForCommand(kLastEditToolCommand + 1), 0);
    EXPECT_EQ(EditToolForCommand(-5), 0);
}

TEST(EditToolCommands, ChoosingTheCurrentToolAgainChangesNothing)
{
    EXPECT_EQ(EditToolChange(28243, 0), 116);
    EXPECT_EQ(EditToolChange(28243, 116), std::nullopt);
    EXPECT_EQ(EditToolChange(28235, 116), 0);
    EXPECT_EQ(EditToolChange(1, 0), std::nullopt);
}
