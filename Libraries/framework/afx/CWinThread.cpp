#include "framework/afx/CWinThread.h"

#include "framework/afx/CWnd.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "platform/Handle.h"

IMPLEMENT_DYNCREATE(CWinThread, CCmdTarget)

namespace {

thread_local CWinThread* t_thread = nullptr;

// Thrown by AfxEndThread and caught where the thread began, so that the
// frames above unwind and free what they hold.
struct EndThread {
    UINT code;
    BOOL deleteThread;
};

} // namespace

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID parameter) : m_pfnThreadProc(proc), m_pThreadParams(parameter) {}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
    if (t_thread == this)
        t_thread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    if (m_hThread)
        return FALSE;
    m_hThread = ::CreateThread(security, stackSize, &CWinThread::Entry, this, flags | CREATE_SUSPENDED, &m_nThreadID);
    if (!m_hThread)
        return FALSE;
    if (!(flags & CREATE_SUSPENDED))
        ResumeThread();
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    const std::shared_ptr<StartGate> gate = m_gate;
    const DWORD previous = ::ResumeThread(m_hThread);
    if (previous == 1)
        gate->Wait(); // it runs now: wait until its queue exists
    return previous;
}

DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
}

void CWinThread::StartGate::Open()
{
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
}

void CWinThread::StartGate::Wait()
{
    std::unique_lock lock(mutex);
    opened.wait(lock, [this] { return open; });
}

DWORD CWinThread::Entry(LPVOID self)
{
    auto* thread = static_cast<CWinThread*>(self);
    t_thread = thread;
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // makes the thread's queue
    thread->m_gate->Open();
    UINT code = 0;
    BOOL deleteThread = TRUE;
    try {
        if (thread->m_pfnThreadProc)
            code = thread->m_pfnThreadProc(thread->m_pThreadParams);
        else if (!thread->InitInstance())
            code = static_cast<UINT>(thread->ExitInstance());
        else
            code = static_cast<UINT>(thread->Run());
    } catch (const EndThread& end) {
        code = end.code;
        deleteThread = end.deleteThread;
    }
    CWnd::DeleteTempMap();
    if (deleteThread && thread->m_bAutoDelete)
        delete thread;
    t_thread = nullptr;
    return code;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::Run()
{
    const int filter = AddThreadMessageFilter([this](MSG& msg) { return PreTranslateMessage(&msg) != FALSE; });
    m_nQuitCode = RunMessageLoop([this](long count) { return OnIdle(static_cast<LONG>(count)) != FALSE; });
    RemoveThreadMessageFilter(filter);
    return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    if (!msg)
        return FALSE;
    if (!msg->hwnd) {
        const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), msg->message, 0, 0);
        if (!entry)
            return FALSE;
        AFX_MSGCALL call;
        call.message = msg->message;
        call.wParam = msg->wParam;
        call.lParam = msg->lParam;
        return entry->thunk(this, call);
    }
    return CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, msg);
}

BOOL CWinThread::OnIdle(LONG count)
{
    if (count == 0)
        CWnd::DeleteTempMap();
    return FALSE;
}

int CWinThread::ExitInstance() { return m_nQuitCode; }

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (!proc)
        return nullptr;
    auto* thread = new CWinThread(proc, parameter);
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security)
{
    CObject* object = threadClass ? threadClass->CreateObject() : nullptr;
    auto* thread = dynamic_cast<CWinThread*>(object);
    if (!thread) {
        delete object;
        return nullptr;
    }
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

void AfxEndThread(UINT exitCode, BOOL deleteThread) { throw EndThread{exitCode, deleteThread}; }

CWinThread* AfxGetThread() { return t_thread; }
