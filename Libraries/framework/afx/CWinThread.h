#pragma once
// A thread of the framework. A worker thread runs one function
// (AfxBeginThread with a function); a user-interface thread runs
// InitInstance, then its own message loop (Run) until WM_QUIT, then
// ExitInstance, whose answer is the thread's exit code. Thread messages
// (posted with PostThreadMessage, no window) reach the thread's message
// map through ON_THREAD_MESSAGE. With m_bAutoDelete (the default) the
// object deletes itself when its thread ends; otherwise its owner deletes
// it after waiting for m_hThread.
//
// Windows with widgets live on the GUI thread; a user-interface thread
// owns message-only windows and its thread messages.
#include "framework/afx/CCmdTarget.h"
#include "framework/afx/MessageMap.h"
#include "platform/Thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class CWnd;
using AFX_THREADPROC = UINT (*)(LPVOID parameter);

class CWinThread : public CCmdTarget {
    DECLARE_DYNCREATE(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC proc, LPVOID parameter);
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr;
    operator HANDLE() const { return m_hThread; }

    // Starts the thread (held when flags has CREATE_SUSPENDED). Once it
    // runs, its message queue exists, so thread messages may be posted.
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread();
    DWORD SuspendThread();
    BOOL SetThreadPriority(int priority);
    int GetThreadPriority();
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // FALSE ends the thread at once (ExitInstance still runs).
    virtual BOOL InitInstance();
    // The message loop until WM_QUIT; then ExitInstance.
    virtual int Run();
    // Thread messages go to the message map; others walk up from their
    // window. TRUE when consumed.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle work; TRUE asks to be called again.
    virtual BOOL OnIdle(LONG count);
    // The exit code; by default the WM_QUIT code.
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

protected:
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    int m_nQuitCode = 0;

private:
    // Opened by the thread once its queue exists. Shared, because a thread
    // that ends at once may delete this object while its starter still waits.
    struct StartGate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        void Open();
        void Wait();
    };
    static DWORD Entry(LPVOID self);
    std::shared_ptr<StartGate> m_gate = std::make_shared<StartGate>();
};

// A worker thread running `proc`, or a user-interface thread of a class
// derived from CWinThread. Null when the thread could not be made.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// Ends the calling framework thread with `exitCode`: the rest of its
// function or loop does not run; its object is deleted when `deleteThread`
// and m_bAutoDelete allow.
[[noreturn]] void AfxEndThread(UINT exitCode, BOOL deleteThread = TRUE);
// The framework thread object of the calling thread; null on other threads.
CWinThread* AfxGetThread();

namespace AfxThunk {
template <auto F>
BOOL ThreadMessage(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(c.wParam, c.lParam);
    return TRUE;
}
} // namespace AfxThunk

// Handlers of thread messages: void fn(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, fn) {(message), 0, 0, 0, nullptr, &AfxThunk::ThreadMessage<&ThisClass::fn>},
#define ON_REGISTERED_THREAD_MESSAGE(numberVariable, fn) \
    {0, 0, 0, 0, &(numberVariable), &AfxThunk::ThreadMessage<&ThisClass::fn>},
