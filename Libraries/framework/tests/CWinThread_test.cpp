#include "TestSupport.h"

#include "framework/afx/CWinThread.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "framework/user/Messaging.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr UINT WM_ADD = WM_APP + 1;
constexpr UINT WM_STOP = WM_APP + 2;

std::atomic<int> g_destroyed{0};

// A user-interface thread that adds up what it is sent and stops on request.
class CCounterThread : public CWinThread {
    DECLARE_DYNCREATE(CCounterThread)
    DECLARE_MESSAGE_MAP()
public:
    static inline std::atomic<bool> s_refuseStart{false};
    int sum = 0;
    int exits = 0;
    CWinThread* seenAsCurrent = nullptr;
    ~CCounterThread() override { ++g_destroyed; }
    BOOL InitInstance() override
    {
        seenAsCurrent = AfxGetThread();
        return !s_refuseStart;
    }
    int ExitInstance() override
    {
        ++exits;
        return CWinThread::ExitInstance() + 1000;
    }
    void OnAdd(WPARAM wParam, LPARAM) { sum += static_cast<int>(wParam); }
    void OnStop(WPARAM code, LPARAM) { PostQuitMessage(static_cast<int>(code)); }
};

IMPLEMENT_DYNCREATE(CCounterThread, CWinThread)

BEGIN_MESSAGE_MAP(CCounterThread, CWinThread)
    ON_THREAD_MESSAGE(WM_ADD, OnAdd)
    ON_THREAD_MESSAGE(WM_STOP, OnStop)
END_MESSAGE_MAP()

DWORD ExitCodeAfterEnd(CWinThread* thread)
{
    WaitForSingleObject(thread->m_hThread, 10000);
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    return code;
}

struct Guard {
    std::atomic<bool>& released;
    ~Guard() { released = true; }
};

UINT Worker(LPVOID parameter) { return *static_cast<UINT*>(parameter) * 2; }

UINT EndsEarly(LPVOID parameter)
{
    Guard guard{*static_cast<std::atomic<bool>*>(parameter)};
    AfxEndThread(7);
}

} // namespace

TEST(CWinThread, AUserInterfaceThreadRunsItsOwnLoopForItsThreadMessages)
{
    Watchdog watchdog;
    for (bool refuse : {false, true}) {
        CCounterThread::s_refuseStart = refuse;
        auto* thread = static_cast<CCounterThread*>(
            AfxBeginThread(RUNTIME_CLASS(CCounterThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_TRUE(thread);
        thread->m_bAutoDelete = FALSE;
        thread->ResumeThread();
        if (!refuse) {
            // The queue exists as soon as the thread runs: nothing posted is lost.
            for (int i = 1; i <= 4; ++i)
                EXPECT_TRUE(thread->PostThreadMessage(WM_ADD, static_cast<WPARAM>(i), 0));
            thread->PostThreadMessage(WM_STOP, 5, 0);
        }
        const DWORD code = ExitCodeAfterEnd(thread);
        EXPECT_EQ(thread->exits, 1);
        EXPECT_EQ(thread->seenAsCurrent, thread);
        EXPECT_EQ(code, refuse ? 1000u : 1005u);
        EXPECT_EQ(thread->sum, refuse ? 0 : 10);
        delete thread;
    }
    CCounterThread::s_refuseStart = false;
}

TEST(CWinThread, WorkersReturnTheirCodeEndEarlyAndDeleteThemselves)
{
    Watchdog watchdog;
    UINT input = 21;
    CWinThread* worker = AfxBeginThread(&Worker, &input, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_TRUE(worker);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    EXPECT_EQ(ExitCodeAfterEnd(worker), 42u);
    delete worker;

    // AfxEndThread unwinds the worker's frames and ends it with its code.
    std::atomic<bool> released{false};
    CWinThread* early = AfxBeginThread(&EndsEarly, &released, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    early->m_bAutoDelete = FALSE;
    early->ResumeThread();
    EXPECT_EQ(ExitCodeAfterEnd(early), 7u);
    EXPECT_TRUE(released);
    delete early;

    // An auto-deleting thread that ends at once frees itself; its starter
    // never touches it afterwards.
    const int before = g_destroyed;
    CWinThread* quick = AfxBeginThread(RUNTIME_CLASS(CCounterThread));
    ASSERT_TRUE(quick);
    // It runs until told to stop, so its id may still be read here.
    const DWORD id = quick->m_nThreadID;
    EXPECT_TRUE(PostThreadMessageW(id, WM_STOP, 0, 0));
    for (int i = 0; i < 500 && g_destroyed == before; ++i)
        Sleep(10);
    EXPECT_EQ(g_destroyed, before + 1);
    EXPECT_EQ(AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr), nullptr);
}
