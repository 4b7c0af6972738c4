#pragma once
// Shows the splash while start-up runs and closes it when the first window
// is up. Windows live on the GUI thread here, so the splash is made and
// closed on the thread that starts the program, and it repaints while
// start-up pumps messages at its checkpoints (PumpSplash); its own timer
// closes it after five seconds at the latest. Because one thread alone
// touches the window, a close by the timer and a close by start-up cannot
// race.
#include "framework/afx/CObject.h"
#include "framework/win/WinDefs.h"

class CSplashWnd;
class CWnd;

class CSplashFactory {
public:
    CSplashFactory() = default;
    // Closes a splash still shown, moving no focus.
    ~CSplashFactory();
    CSplashFactory(const CSplashFactory&) = delete;
    CSplashFactory& operator=(const CSplashFactory&) = delete;

    // Makes a window of `windowClass` (a CSplashWnd) and shows it; nonzero
    // when it is up. The priority is the one a splash thread would get and
    // has no use here.
    BOOL ShowSplash(const CRuntimeClass* windowClass, int priority);
    // 0 when no splash was started (or it was closed before); otherwise
    // gives `focus` (the main window when null) the focus and the
    // foreground, closes the splash when it is still up, and returns 1.
    BOOL CloseSplash(CWnd* focus);
    // Runs the messages that are waiting, so that the splash paints and its
    // timer fires while start-up is busy.
    void PumpSplash();
    bool IsShown() const;
    // The splash window while it is up, else null.
    HWND SplashWindow() const;

private:
    CSplashWnd* m_splash = nullptr;  // owned; its window may already be gone
    bool m_started = false;
};
