#pragma once
// A splash popup: a picture from the resource modules with one line of
// text, topmost, owned by a hidden window so that it has no task-bar entry,
// dragged by any point. It refuses every close request it has not
// permitted itself; the factory permits it when start-up closes it, and its
// own timer permits it after five seconds.
#include "framework/afx/CWnd.h"

class CSplashWnd : public CWnd {
    DECLARE_DYNCREATE(CSplashWnd)
    DECLARE_MESSAGE_MAP()
public:
    // How long the splash stays up at most.
    static constexpr UINT kLifetimeMs = 5000;
    static constexpr UINT_PTR kLifetimeTimer = 1;

    CSplashWnd() = default;
    ~CSplashWnd() override;

    // Loads the picture and makes the owner and the splash windows, centred
    // and shown; FALSE (nothing left behind) when any of it fails.
    virtual BOOL CreateSplash();
    virtual BOOL LoadSplashBitmap();
    // Permits the close and closes: the owner goes and takes the splash with
    // it. Safe to call more than once.
    void CloseNow();

    BOOL closePermitted = FALSE;
    HBITMAP bitmap = nullptr;
    int height = 0;
    int width = 0;
    CWnd owner;
    UINT bitmapResource = 0;
    BOOL dragAnywhere = TRUE;
    BOOL dropShadow = FALSE;

protected:
    int OnCreate(CREATESTRUCTW* cs);
    void OnPaint();
    void OnClose();
    void OnTimer(UINT_PTR id);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
};

// The program's splash: only the picture for the screen's resolution and a
// drop shadow.
class CMySplashWnd : public CSplashWnd {
    DECLARE_DYNCREATE(CMySplashWnd)
public:
    CMySplashWnd();
};
