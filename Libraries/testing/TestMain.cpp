// The one main of every test executable. It sets the environment the tests
// expect, so that running an executable by hand behaves as under CTest;
// whatever the caller set already (a screenshot run on a real display, say)
// is kept.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    // Where the build compiled the locales that the locale tests switch to.
    setenv("LOCPATH", PIXORY_TEST_LOCALE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
