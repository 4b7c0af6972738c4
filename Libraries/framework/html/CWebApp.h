#pragma once
// The hosted browser control of the program's windows: owns one HTML view
// (HtmlView.h) and offers every navigation to OnBeforeNavigate first.
#include "framework/win/WinDefs.h"

#include <string>

class CWebApp {
public:
    CWebApp() = default;
    virtual ~CWebApp();
    CWebApp(const CWebApp&) = delete;
    CWebApp& operator=(const CWebApp&) = delete;

    // Makes the view as a child of the parent over the rectangle; FALSE when
    // it cannot be made.
    BOOL Create(HWND parent, const RECT& rect, UINT id, BOOL visible = TRUE);
    HWND GetHwnd() const { return m_hwnd; }
    // Loads the address unless OnBeforeNavigate cancels it; TRUE when loaded.
    BOOL Navigate(LPCWSTR address);

protected:
    // Called before every navigation, the program's and the followed links';
    // set *cancel to keep the view where it is.
    virtual void OnBeforeNavigate(LPCWSTR address, BOOL* cancel);

private:
    HWND m_hwnd = nullptr;
};
