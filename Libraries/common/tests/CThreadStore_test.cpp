#include "common/threads/CThreadStore.h"

#include "common/threads/ThreadLib.h"
#include "platform/Thread.h"

#include "ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace thread_test;
using QuitPtr = RefCountPtr<CThreadStore::CQuitThread>;

// A worker as owners start them: suspended, registered, resumed. It polls
// its quit flag (unless told to ignore it) and detaches as its last step.
DWORD StartWorker(CThreadStore& store, const QuitPtr& quit, std::atomic<bool>* finish = nullptr,
                  bool detachAtEnd = true)
{
    const DWORD id = StartThread(
        [quit, finish, detachAtEnd] {
            while (!quit->quit.load() && !(finish != nullptr && finish->load()))
                Sleep(2);
            if (detachAtEnd)
                quit->Detach();
        },
        false);
    store.AddThread(quit, id);
    ThreadLib::ResumeThread(id);
    return id;
}

TEST(CThreadStoreTest, StopThreadFlagsOneWorkerAndWaitsForItToDetach)
{
    CThreadStore store;
    QuitPtr first(new CThreadStore::CQuitThread);
    QuitPtr second(new CThreadStore::CQuitThread);
    const DWORD firstId = StartWorker(store, first);
    const DWORD secondId = StartWorker(store, second);
    EXPECT_EQ(first->threadId.load(), firstId);
    EXPECT_EQ(store.GetThreadCount(), 2u);

    store.StopThread(firstId, TRUE);
    EXPECT_EQ(first->quit.load(), 1);
    EXPECT_EQ(first->threadId.load(), 0u) << "detached before StopThread returned";
    EXPECT_EQ(second->quit.load(), 0);
    EXPECT_EQ(store.GetThreadCount(), 1u);
    store.StopThread(12345, TRUE);  // unknown: nothing happens
    EXPECT_EQ(store.GetThreadCount(), 1u);

    store.StopAllThreads(TRUE);
    EXPECT_EQ(second->threadId.load(), 0u);
    EXPECT_EQ(store.GetThreadCount(), 0u);
    EXPECT_TRUE(WaitForEnd(firstId));
    EXPECT_TRUE(WaitForEnd(secondId));
}

TEST(CThreadStoreTest, StopAllWithoutWaitingEmptiesTheStoreAtOnce)
{
    CThreadStore store;
    std::atomic<bool> finish{false};
    QuitPtr quit(new CThreadStore::CQuitThread);
    // Sees the flag but keeps going until finish.
    const DWORD id = StartThread(
        [quit, &finish] {
            while (!finish)
                Sleep(2);
            quit->Detach();
        },
        false);
    store.AddThread(quit, id);
    ThreadLib::ResumeThread(id);

    const auto before = std::chrono::steady_clock::now();
    store.StopAllThreads(FALSE);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_EQ(store.GetThreadCount(), 0u);
    EXPECT_EQ(quit->quit.load(), 1);
    EXPECT_NE(quit->threadId.load(), 0u) << "still running";
    finish = true;
    EXPECT_TRUE(WaitForEnd(id));
    EXPECT_EQ(quit->threadId.load(), 0u);
}

TEST(CThreadStoreTest, WorkerThatOutlivesItsStoreDetachesSafely)
{
    std::atomic<bool> finish{false};
    QuitPtr quit(new CThreadStore::CQuitThread);
    DWORD id = 0;
    {
        auto store = std::make_unique<CThreadStore>();
        id = StartThread(
            [quit, &finish] {
                while (!finish)
                    Sleep(2);
                quit->Detach();
            },
            false);
        store->AddThread(quit, id);
        ThreadLib::ResumeThread(id);
        store->StopAllThreads(FALSE);
    }  // the store is gone; the worker still holds its quit object
    finish = true;
    EXPECT_TRUE(WaitForEnd(id));
    EXPECT_EQ(quit->threadId.load(), 0u);
}

TEST(CThreadStoreTest, DestroyingAStoreWaitsForItsWorkers)
{
    std::atomic<bool> ended{false};
    DWORD id = 0;
    {
        CThreadStore store;
        QuitPtr quit(new CThreadStore::CQuitThread);
        id = StartThread(
            [quit, &ended] {
                while (!quit->quit.load())
                    Sleep(2);
                Sleep(30);
                ended = true;
                quit->Detach();
            },
            false);
        store.AddThread(quit, id);
        ThreadLib::ResumeThread(id);
    }
    EXPECT_TRUE(ended) << "the destructor stopped and waited";
    EXPECT_TRUE(WaitForEnd(id));
}

TEST(CThreadStoreTest, SharedCancelFlagIsTheCountedQuitObject)
{
    SharedCancelFlag flag(new ThreadQuitObject);
    SharedCancelFlag copy = flag;
    copy->quit = 1;
    EXPECT_EQ(flag->quit.load(), 1);
}

}  // namespace
