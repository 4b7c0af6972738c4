#include "commonui/menu/MenuOsVersion.h"

#include <gtest/gtest.h>

TEST(MenuOsVersion, ClassOfEachSystem)
{
    struct Case {
        DWORD major;
        DWORD minor;
        bool topBit;
        int expected;
    };
    const Case cases[] = {
        {3, 10, true, 0}, {4, 0, true, 2}, {4, 10, true, 3}, {4, 90, true, 4},
        {4, 0, false, 5}, {5, 0, false, 6}, {5, 1, false, 7}, {5, 2, false, 1},
        {6, 0, false, 1}, {10, 0, false, 1},
    };
    for (const Case& c : cases) {
        const OsVersionRecord version{c.major, c.minor, 0, c.topBit ? 1u : VER_PLATFORM_WIN32_NT};
        EXPECT_EQ(zvk::MenuOsVersionClassFor(version, c.topBit), c.expected) << c.major << "." << c.minor;
    }
    // The program presents itself as a current NT system.
    EXPECT_EQ(GetMenuOsVersionClass(), 1);
}
