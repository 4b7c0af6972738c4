// Opens the thread library once for the whole test executable: its locks
// start closed, and every test that creates, messages or serves threads
// needs it open. The main thread, which runs the tests, is its initial
// thread.
#include "common/threads/ThreadLib.h"

#include <gtest/gtest.h>

namespace {

class ThreadLibEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_NE(ThreadLib::Initialize(31, 1033), 0u); }
};

::testing::Environment* const g_threadLibEnvironment =
    ::testing::AddGlobalTestEnvironment(new ThreadLibEnvironment);

}  // namespace
