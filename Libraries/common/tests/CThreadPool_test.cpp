#include "common/threads/CThreadPool.h"

#include "common/threads/ThreadLib.h"
#include "platform/Thread.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace thread_test;

struct LookupState {
    std::atomic<bool> started{false};
    std::atomic<bool> finishByItself{false};
    std::atomic<int> steps{0};
};

// A lookup that works in small steps, checks its quit flag between them and
// frees its work record at the end, as lookup threads do.
DWORD LookupProc(void* argument)
{
    auto* work = static_cast<CThreadPool::CLookupWork*>(argument);
    auto* state = static_cast<LookupState*>(work->data);
    state->started = true;
    while (!work->quit->quit.load() && !state->finishByItself.load()) {
        ++state->steps;
        Sleep(5);
    }
    delete work;
    return 0;
}

class CThreadPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CThreadPool::CreateShared()); }
    void TearDown() override { CThreadPool::SetShared(nullptr); }
};

TEST_F(CThreadPoolTest, CancelStopsARunningLookup)
{
    LookupState state;
    const DWORD id = CThreadPool::StartLookup(&LookupProc, new CThreadPool::CLookupWork(&state));
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(WaitUntil([&] { return state.started.load(); }));
    RefCountPtr<CThreadPool> pool = CThreadPool::GetShared();
    EXPECT_EQ(pool->GetThreadCount(), 1u);

    const auto before = std::chrono::steady_clock::now();
    pool->CancelThread(id);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(pool->GetThreadCount(), 0u) << "the ending lookup left the pool";
    EXPECT_TRUE(WaitForEnd(id));

    pool->CancelThread(id);  // no longer listed: returns at once
}

TEST_F(CThreadPoolTest, LookupThatEndsByItselfLeavesThePool)
{
    LookupState state;
    state.finishByItself = true;
    const DWORD id = CThreadPool::StartLookup(&LookupProc, new CThreadPool::CLookupWork(&state));
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(WaitForEnd(id));
    RefCountPtr<CThreadPool> pool = CThreadPool::GetShared();
    EXPECT_TRUE(WaitUntil([&] { return pool->GetThreadCount() == 0; }));
    const auto before = std::chrono::steady_clock::now();
    pool->CancelAll(TRUE);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}

TEST_F(CThreadPoolTest, CancelAllAndReplacingThePoolStopEveryLookup)
{
    LookupState states[3];
    DWORD ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = CThreadPool::StartLookup(&LookupProc, new CThreadPool::CLookupWork(&states[i]));
        ASSERT_NE(ids[i], 0u);
    }
    EXPECT_EQ(CThreadPool::GetShared()->GetThreadCount(), 3u);
    // The last release of the pool cancels with waiting.
    CThreadPool::SetShared(nullptr);
    for (DWORD id : ids)
        EXPECT_TRUE(WaitForEnd(id, 2000ms));
    EXPECT_FALSE(CThreadPool::GetShared());
}

TEST_F(CThreadPoolTest, StartLookupNeedsAPoolAndADataPointer)
{
    EXPECT_EQ(CThreadPool::StartLookup(&LookupProc, new CThreadPool::CLookupWork(nullptr)), 0u);
    CThreadPool::SetShared(nullptr);
    LookupState state;
    EXPECT_EQ(CThreadPool::StartLookup(&LookupProc, new CThreadPool::CLookupWork(&state)), 0u);
    EXPECT_FALSE(state.started);
}

}  // namespace
