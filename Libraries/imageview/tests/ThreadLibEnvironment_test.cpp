// Opens the thread library once for the whole test executable: the view's
// decode thread is created through it.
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
