#include "imaging/opencl/OpenCLContext.h"
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class OpenCLContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvk::platform::SetDebugOutputHook([this](const std::wstring& text) { debugOutput += text; });
    }
    void TearDown() override
    {
        zvk::platform::SetDebugOutputHook({});
        SetOpenClTestSettings({}, false);
        ShutdownOpenCL();
    }

    std::wstring debugOutput;
};

TEST(OpenCLDeviceChoice, TheLastDeviceWithComputeUnitsIsChosen)
{
    struct Case {
        std::vector<std::vector<cl_uint>> units;
        size_t platform, device;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{{}, {8}}, 1, 0},           // a platform without GPUs before one with a GPU
        {{{4, 4}}, 0, 1},            // two GPUs: the second
        {{{2}, {0}}, 0, 0},          // a device without compute units is never chosen
        {{{0, 0}, {0}}, 0, 0},
        {{{3}, {}, {1, 0}}, 2, 0},
    };
    for (const Case& c : cases) {
        const OpenClDeviceChoice choice = ChooseOpenClDevice(c.units);
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(choice.device, c.device);
    }
}

TEST_F(OpenCLContextTest, WithoutARuntimeTheContextExistsAndIsNotReady)
{
    SetOpenClTestSettings("libPixoryNoSuchOpenCL.so.1", true);
    InitOpenCL([](int) { return std::optional<std::string>("kernel void k() {}"); });
    auto context = GetOpenCLContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->libraryLoaded, 0);
    EXPECT_EQ(context->ready, 0);
    EXPECT_EQ(context->context, nullptr);
    EXPECT_EQ(context->GetProgram(0), nullptr);
    // Users keep their reference after shut-down.
    ShutdownOpenCL();
    EXPECT_FALSE(GetOpenCLContext());
    EXPECT_EQ(context->ready, 0);
}

TEST_F(OpenCLContextTest, OnAProcessorDeviceTheContextBuildsAndCachesItsProgram)
{
    SetOpenClTestSettings({}, true);
    std::string source = "kernel void Scale(global float* v) { v[get_global_id(0)] *= 2.0f; }";
    int loads = 0;
    InitOpenCL([&](int id) {
        ++loads;
        EXPECT_EQ(id, kOpenClSourceResourceId);
        return std::optional<std::string>(source);
    });
    auto context = GetOpenCLContext();
    ASSERT_TRUE(context);
    if (!context->libraryLoaded)
        GTEST_SKIP() << "no OpenCL loader installed";
    EXPECT_NE(debugOutput.find(L"Open CL Library Loaded\n"), std::wstring::npos);
    EXPECT_NE(debugOutput.find(L"Best Platform = "), std::wstring::npos);
    ASSERT_EQ(context->ready, 1) << "the processor device of the test runtime was not found";
    EXPECT_FALSE(context->devices.empty());
    EXPECT_NE(context->queue, nullptr);

    EXPECT_EQ(context->GetProgram(5), nullptr);
    cl_program program = context->GetProgram(0);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(context->GetProgram(0), program);
    EXPECT_EQ(loads, 1);

    ASSERT_TRUE(context->TryLock());
    bool other = true;
    std::thread([&] { other = context->TryLock(); }).join();
    EXPECT_FALSE(other);
    context->Unlock();
}

TEST_F(OpenCLContextTest, AProgramThatFailsToBuildIsNotCached)
{
    SetOpenClTestSettings({}, true);
    int loads = 0;
    InitOpenCL([&](int) {
        ++loads;
        return std::optional<std::string>("kernel void Broken( {");
    });
    auto context = GetOpenCLContext();
    if (!context->ready)
        GTEST_SKIP() << "no OpenCL runtime with a processor device";
    context->GetProgram(0);
    context->GetProgram(0);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(context->programs.empty());
}

}  // namespace
