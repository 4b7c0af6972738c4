#include "framework/afx/AfxMessageBox.h"

#include "framework/afx/CWinApp.h"
#include "framework/afx/CWnd.h"
#include "framework/res/Resources.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Window.h"

#include <string>

int AfxMessageBox(LPCWSTR text, UINT type)
{
    CWinApp* app = AfxGetApp();
    CWnd* main = AfxGetMainWnd();
    // The tray-style main window is never shown; a box owned by it would be
    // hidden from the task bar with its owner, so it then has no owner.
    HWND owner = main && main->m_hWnd && ::IsWindowVisible(main->m_hWnd) ? main->m_hWnd : nullptr;
    const std::wstring caption = app ? std::wstring(app->m_strAppName.GetString()) : std::wstring();
    return ::MessageBoxW(owner, text ? text : L"", caption.c_str(), type);
}

int AfxMessageBox(UINT id, UINT type)
{
    const std::wstring text = LoadResourceString(id);
    if (text.empty())
        return 0;
    return AfxMessageBox(text.c_str(), type);
}
