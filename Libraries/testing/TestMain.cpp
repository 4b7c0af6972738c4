// The one main of every test executable. It sets the environment the tests
// expect, so that running an executable by hand behaves as under CTest;
// whatever the caller set already (a screenshot run on a real display, say)
// is kept.
#include <gtest/gtest.h>

#include <cstdlib>

// Process-lifetime caches of system libraries that sanitizer builds would
// report as leaks: the font configuration library's, and the block glibc
// keeps for every locale it loads through LOCPATH. Not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:__argz_add_sep\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    // Where the build compiled the locales that the locale tests switch to.
    setenv("LOCPATH", PIXORY_TEST_LOCALE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
