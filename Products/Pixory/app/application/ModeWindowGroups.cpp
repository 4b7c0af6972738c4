#include "app/application/ModeWindowGroups.h"

#include "app/application/CManageStandInFrame.h"
#include "framework/afx/CWinApp.h"
#include "framework/res/Resources.h"
#include "framework/user/Foreground.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <string>

namespace {
constexpr UINT kTitleString = 1034;
}

CFrameWnd* ModeWindowGroups::OpenManageWindowGroup()
{
    auto* frame = new CManageStandInFrame(*this);
    const std::wstring title = LoadResourceString(kTitleString);
    if (!frame->Create(nullptr, title.c_str())) {
        delete frame;
        return nullptr;
    }
    m_manageWindows.push_back(frame);
    frame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(frame->m_hWnd);
    return frame;
}

void ModeWindowGroups::CloseAllBrowsers()
{
    const std::vector<CFrameWnd*> frames = m_manageWindows;
    for (CFrameWnd* frame : frames) {
        // An earlier close may have taken this one with it.
        if (std::find(m_manageWindows.begin(), m_manageWindows.end(), frame) == m_manageWindows.end())
            continue;
        const HWND hwnd = frame->m_hWnd;
        if (hwnd)
            ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    }
}

std::vector<CFrameWnd*> ModeWindowGroups::ManageWindows() const { return m_manageWindows; }

void ModeWindowGroups::OnManageWindowGone(CFrameWnd* frame)
{
    const auto before = m_manageWindows.size();
    std::erase(m_manageWindows, frame);
    if (before == m_manageWindows.size())
        return;
    const bool goesOn = !m_manageWindows.empty() || (m_staysInTray && m_staysInTray());
    if (goesOn) {
        if (m_onGroupClosed)
            m_onGroupClosed();
        return;
    }
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        ::PostMessageW(main->m_hWnd, WM_CLOSE, 0, 0);
}
