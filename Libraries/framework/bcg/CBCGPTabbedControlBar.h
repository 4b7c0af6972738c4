#pragma once
// A tabbed pane: a docking pane whose client area is a kit tab window
// holding its member panes as tabs. Members have no caption of their own
// (their parent is a tab window); the tabbed pane's caption shows the
// active member's title.
#include "framework/bcg/CBCGPDockingControlBar.h"
#include "framework/bcg/CBCGPTabWnd.h"

#include <vector>

class CBCGPTabbedControlBar : public CBCGPDockingControlBar {
    DECLARE_DYNCREATE(CBCGPTabbedControlBar)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPTabbedControlBar() = default;

    BOOL Create(LPCWSTR caption, CWnd* parentWnd, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                DWORD tabbedStyle = CBRS_BCGP_REGULAR_TABS, DWORD controlBarStyle = CBRS_BCGP_REGULAR) override;

    // Makes the pane the last tab (and the active one).
    void AddTab(CBCGPDockingControlBar* bar);
    // Takes the pane out (it is left a hidden child of this bar's parent).
    void RemoveTab(CBCGPDockingControlBar* bar);
    // Drops a pane that is being deleted.
    void ForgetTab(CBCGPDockingControlBar* bar);
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    CBCGPDockingControlBar* GetTab(int index) const;
    int GetActiveTab() const { return m_wndTabs.GetActiveTab(); }
    void SetActiveTab(int index);
    const std::vector<CBCGPDockingControlBar*>& GetTabs() const { return m_tabs; }
    CBCGPTabWnd& GetUnderlinedWindow() { return m_wndTabs; }

protected:
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnChangeActiveTab(WPARAM, LPARAM);
    // Tab groups are made by the frame and die with their window.
    void PostNcDestroy() override;

private:
    CBCGPTabWnd m_wndTabs;
    std::vector<CBCGPDockingControlBar*> m_tabs;
};
