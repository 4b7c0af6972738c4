#include "imaging/opencl/OpenClApi.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

// The table is process-wide and never cleared, so every scenario runs in a
// freshly started child (the "threadsafe" style re-runs the executable for
// the one test, untouched by tests that ran before) and reports by its
// exit code.
namespace {

bool SystemHasOpenClLoader()
{
    void* library = dlopen("libOpenCL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library)
        dlclose(library);
    return library != nullptr;
}

int FailedLoadLeavesNothingAndALaterLoadSucceeds()
{
    if (LoadOpenCLEntryPoints(L"libPixoryNoSuchOpenCL.so.1") != -1 || IsOpenClLibraryLoaded() ||
        GetOpenClEntryPoints().clGetPlatformIDs)
        return 1;
    if (LoadOpenCLEntryPoints(nullptr) != -1)
        return 2;
    if (LoadOpenCLEntryPoints(L"libOpenCL.so.1") != 0 || !IsOpenClLibraryLoaded())
        return 3;
    const OpenClApi& table = GetOpenClEntryPoints();
    if (!table.clGetPlatformIDs || !table.clEnqueueNDRangeKernel || !table.clGetEventProfilingInfo)
        return 4;
    const auto first = table.clGetPlatformIDs;
    // Loaded once: a second call answers 0 without looking at the name.
    if (LoadOpenCLEntryPoints(L"libPixoryNoSuchOpenCL.so.1") != 0 || table.clGetPlatformIDs != first)
        return 5;
    ReleaseOpenCLLibrary();
    if (IsOpenClLibraryLoaded() || table.clGetPlatformIDs != first)
        return 6;  // released, the table kept
    return 0;
}

int ALibraryWithoutTheFunctionsIsAccepted()
{
    if (LoadOpenCLEntryPoints(L"libm.so.6") != 0 || !IsOpenClLibraryLoaded())
        return 1;
    const OpenClApi& table = GetOpenClEntryPoints();
    if (CountOpenClEntryPoints() != 0 || table.clGetPlatformIDs || table.clGetExtensionFunctionAddress)
        return 2;
    return 0;
}

}  // namespace

TEST(OpenClEntryPointsTest, FailedLoadLeavesNothingAndALaterLoadSucceeds)
{
    if (!SystemHasOpenClLoader())
        GTEST_SKIP() << "no OpenCL loader installed";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(FailedLoadLeavesNothingAndALaterLoadSucceeds()), ::testing::ExitedWithCode(0), "");
}

TEST(OpenClEntryPointsTest, ALibraryWithoutTheFunctionsIsAccepted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(ALibraryWithoutTheFunctionsIsAccepted()), ::testing::ExitedWithCode(0), "");
}
