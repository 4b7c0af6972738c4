#pragma once
// The groups of mode windows, as far as start-up and the tray window need
// them. Until the mode windows exist, a group is one empty Manage stand-in
// frame; a second kind of mode window (Viewer, Photos, online, Dashboard)
// is not there yet, and asking for one opens nothing.
//
// Closing a group's Manage window removes the group. When the last group
// goes, the program ends unless it runs in the tray with a tray icon shown:
// without a notification area nothing would be left to bring it back.
#include "framework/win/WinDefs.h"

#include <functional>
#include <vector>

class CFrameWnd;
class CWnd;

class ModeWindowGroups {
public:
    // Asked when the last group has closed: whether the program stays.
    using StaysInTray = std::function<bool()>;

    // A new group with its Manage window, shown and in front; null when
    // the window could not be made.
    CFrameWnd* OpenManageWindowGroup();
    // Sends WM_CLOSE to each group's Manage window, one after the other; a
    // group whose window did not go is left, never asked again here.
    void CloseAllBrowsers();
    std::vector<CFrameWnd*> ManageWindows() const;
    bool Empty() const { return m_manageWindows.empty(); }

    void SetStaysInTray(StaysInTray staysInTray) { m_staysInTray = std::move(staysInTray); }
    // Called when a group closes and the program goes on running.
    void SetOnGroupClosed(std::function<void()> onGroupClosed) { m_onGroupClosed = std::move(onGroupClosed); }
    // Called by a Manage window as it is destroyed.
    void OnManageWindowGone(CFrameWnd* frame);

private:
    std::vector<CFrameWnd*> m_manageWindows;
    StaysInTray m_staysInTray;
    std::function<void()> m_onGroupClosed;
};
