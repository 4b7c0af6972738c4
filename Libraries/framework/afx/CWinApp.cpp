#include "framework/afx/CWinApp.h"

#include "framework/afx/CDC.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/afx/CMenu.h"
#include "framework/afx/CWnd.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/MessageQueue.h"

#include <algorithm>
#include <atomic>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
std::atomic<CWinApp*> g_app{nullptr};
}

CWinApp::CWinApp(LPCWSTR appName) : m_strAppName(appName), m_nThreadID(CurrentThreadIdForWindows())
{
    g_app = this;
}


CWinApp::~CWinApp()
{
    CWinApp* self = this;
    g_app.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_nQuitCode; }

int CWinApp::Run()
{
    AfxInstallPreTranslateFilter();
    SetThreadIdleMessageTest([this](const MSG& msg) {
        MSG copy = msg;
        return IsIdleMessage(&copy) != FALSE;
    });
    m_nQuitCode = RunMessageLoop([this](long count) { return OnIdle(static_cast<LONG>(count)) != FALSE; });
    SetThreadIdleMessageTest({});
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        std::vector<CWnd*> targets;
        if (m_pMainWnd)
            targets.push_back(m_pMainWnd);
        for (CFrameWnd* frame : m_frames) {
            if (std::find(targets.begin(), targets.end(), frame) == targets.end())
                targets.push_back(frame);
        }
        std::vector<HWND> windows;
        for (CWnd* target : targets) {
            if (target->m_hWnd && ::IsWindowVisible(target->m_hWnd))
                windows.push_back(target->m_hWnd);
        }
        // An update handler may destroy windows: each is re-checked.
        for (HWND hwnd : windows) {
            if (!::IsWindow(hwnd))
                continue;
            ::SendMessageW(hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            if (CWnd* object = CWnd::FromHandle(hwnd))
                object->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CMenu::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, msg);
}

BOOL CWinApp::IsIdleMessage(MSG* msg) { return msg && IsDefaultIdleMessage(*msg) ? TRUE : FALSE; }

BOOL CWinApp::IsOwnThread() const { return m_nThreadID == CurrentThreadIdForWindows() ? TRUE : FALSE; }

void CWinApp::AddFrame(CFrameWnd* frame)
{
    if (frame && std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end())
        m_frames.push_back(frame);
}

void CWinApp::RemoveFrame(CFrameWnd* frame) { std::erase(m_frames, frame); }

CWinApp* AfxGetApp() { return g_app.load(); }

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
