#include "app/startup/FirstShowCommand.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstShowCommandTest, OnlyTheFirstWindowGetsTheStartUpShowCommand)
{
    for (int command : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED}) {
        SetFirstShowCommand(command);
        EXPECT_EQ(PeekFirstShowCommand(), command);
        EXPECT_EQ(TakeFirstShowCommand(), command);
        EXPECT_EQ(TakeFirstShowCommand(), SW_SHOWDEFAULT);
        EXPECT_EQ(PeekFirstShowCommand(), SW_SHOWDEFAULT);
    }
}

}  // namespace
