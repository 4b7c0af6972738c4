#pragma once
// The application object: start-up (InitInstance), the message loop with
// idle processing (Run, OnIdle), exit (ExitInstance), the main window and
// the list of frame windows that idle-time updates reach. One application
// object exists at a time; its thread is the one that made it.
#include "framework/afx/CCmdTarget.h"
#include "framework/afx/CString.h"

#include <vector>

class CWnd;
class CFrameWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = 5; // SW_SHOW
    DWORD m_nThreadID = 0;

    // FALSE ends the program at once (ExitInstance still runs).
    virtual BOOL InitInstance();
    // The program's exit code.
    virtual int ExitInstance();
    // The message loop until WM_QUIT, then ExitInstance.
    virtual int Run();
    // Idle work: at count 0 the visible frames (and their descendants) get
    // WM_IDLEUPDATECMDUI; at count 1 the temporary window objects of gone
    // windows and the temporary DC and drawing objects are dropped. TRUE
    // asks to be called again.
    virtual BOOL OnIdle(LONG count);
    // The walk up from the message's window, stopping at the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Whether a message restarts idle processing (Run asks it for every
    // message of the outermost loop).
    virtual BOOL IsIdleMessage(MSG* msg);

    // The program's command line as Windows would give it (no program name).
    CString m_lpCmdLine;

    // Profile settings live in the per-user registry under
    // Software\<registry key>\<application name>\<section>; without a
    // registry key nothing is stored and reads give their defaults.
    // (CWinAppProfile.cpp)
    void SetRegistryKey(LPCWSTR company);
    LPCWSTR GetRegistryKey() const { return m_strRegistryKey; }
    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);

    CWnd* GetMainWnd() const { return m_pMainWnd; }
    BOOL IsOwnThread() const;

    void AddFrame(CFrameWnd* frame);
    void RemoveFrame(CFrameWnd* frame);
    const std::vector<CFrameWnd*>& Frames() const { return m_frames; }

protected:
    int m_nQuitCode = 0;

private:
    std::vector<CFrameWnd*> m_frames;
    CString m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Start-up as the program's entry runs it: InitInstance, then Run, or
// ExitInstance alone when start-up failed.
int AfxWinMain();
