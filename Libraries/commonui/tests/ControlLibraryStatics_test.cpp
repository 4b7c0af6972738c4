#include "commonui/controls/ControlLibraryStatics.h"

#include <gtest/gtest.h>

TEST(ControlLibraryStatics, CurrentSystemValues)
{
    EXPECT_EQ(MenuOsVersionClass, 1);
    EXPECT_EQ(WheelHookThreshold, 2);
    EXPECT_TRUE(MenuImageIds.IsEmpty());
    EXPECT_TRUE(MenuSubmenus.IsEmpty());
}
