#include "app/application/CSplashFactory.h"

#include "app/application/CSplashWnd.h"
#include "framework/afx/CWinApp.h"
#include "framework/user/Foreground.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Window.h"

CSplashFactory::~CSplashFactory()
{
    delete m_splash;
}

BOOL CSplashFactory::ShowSplash(const CRuntimeClass* windowClass, int)
{
    if (m_started || !windowClass)
        return FALSE;
    m_started = true;
    CObject* object = windowClass->CreateObject();
    m_splash = dynamic_cast<CSplashWnd*>(object);
    if (!m_splash) {
        delete object;
        return FALSE;
    }
    if (!m_splash->CreateSplash()) {
        delete m_splash;
        m_splash = nullptr;
        return FALSE;
    }
    PumpSplash();
    return TRUE;
}

BOOL CSplashFactory::CloseSplash(CWnd* focus)
{
    if (!m_started)
        return FALSE;
    m_started = false;
    if (!focus)
        focus = AfxGetMainWnd();
    if (focus && focus->m_hWnd) {
        ::SetFocus(focus->m_hWnd);
        ::SetForegroundWindow(focus->m_hWnd);
    }
    delete m_splash;
    m_splash = nullptr;
    return TRUE;
}

void CSplashFactory::PumpSplash()
{
    if (!IsShown())
        return;
    PumpWaitingMessages();
}

bool CSplashFactory::IsShown() const { return m_splash && m_splash->m_hWnd && ::IsWindow(m_splash->m_hWnd); }

HWND CSplashFactory::SplashWindow() const { return IsShown() ? m_splash->m_hWnd : nullptr; }
