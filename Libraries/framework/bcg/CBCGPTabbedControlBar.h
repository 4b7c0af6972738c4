#pragma once
// A tabbed pane: a docking pane whose client area shows one of its member
// panes at a time, with a strip of tabs along the bottom that the visual
// manager paints. Members have no caption of their own; the tabbed pane's
// caption shows the active member's title.
#include "framework/bcg/CBCGPDockingControlBar.h"

#include <vector>

class CBCGPTabbedControlBar : public CBCGPDockingControlBar {
    DECLARE_DYNCREATE(CBCGPTabbedControlBar)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPTabbedControlBar() = default;

    // Makes the pane the last tab (and the active one).
    void AddTab(CBCGPDockingControlBar* bar);
    // Takes the pane out (it is left a hidden child of this bar's parent).
    void RemoveTab(CBCGPDockingControlBar* bar);
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    CBCGPDockingControlBar* GetTab(int index) const;
    int GetActiveTab() const { return m_nActive; }
    void SetActiveTab(int index);
    const std::vector<CBCGPDockingControlBar*>& GetTabs() const { return m_tabs; }
    // Tab `index`'s rectangle in client coordinates.
    RECT GetTabRect(int index) const;

    static constexpr int kTabHeight = 22;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM, LPARAM);
    void Render(CDC* dc);
    void OnLButtonDown(UINT flags, POINT point);
    void Relayout();
    // Tab groups are made by the frame and die with their window.
    void PostNcDestroy() override { delete this; }

private:
    std::vector<CBCGPDockingControlBar*> m_tabs;
    int m_nActive = -1;
};
