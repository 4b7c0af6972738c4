#pragma once
// The kit's tab window: it holds child windows as tabs, shows the active
// one above (or below) a strip of tabs that the visual manager paints, and
// tells its parent when the active tab changes (BCGM_CHANGE_ACTIVE_TAB).
#include "framework/afx/CDC.h"
#include "framework/bcg/CBCGPWnd.h"

#include <vector>

class CBCGPTabWnd : public CBCGPWnd {
    DECLARE_DYNCREATE(CBCGPTabWnd)
    DECLARE_MESSAGE_MAP()
public:
    enum Style { STYLE_3D = 0, STYLE_FLAT = 1 };
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    CBCGPTabWnd() = default;

    BOOL Create(Style style, const RECT& rect, CWnd* parent, UINT id, Location location = LOCATION_BOTTOM);
    // Makes `wnd` (a window of its own) the last tab; the first tab added
    // becomes the active one.
    void AddTab(CWnd* wnd, LPCWSTR label);
    // Takes tab `index` out: its window is hidden and given to this
    // window's parent.
    BOOL RemoveTab(int index);
    // Drops the tab of a window object that is going away, touching
    // nothing of it.
    void ForgetTab(const CWnd* wnd);
    int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
    CWnd* GetTabWnd(int index) const;
    int GetTabFromHwnd(HWND hwnd) const;
    int GetActiveTab() const { return m_iActive; }
    // Shows tab `index` and hides the others; FALSE for a bad index.
    BOOL SetActiveTab(int index);
    BOOL GetTabLabel(int index, CString& label) const;
    BOOL SetTabLabel(int index, LPCWSTR label);
    // Client coordinates.
    RECT GetTabRect(int index) const;
    int GetTabFromPoint(POINT point) const;
    Location GetLocation() const { return m_location; }

    static constexpr int kTabHeight = 22;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, POINT point);
    virtual void Render(CDC* dc);
    RECT StripRect() const;
    void RecalcLayout();

private:
    struct Tab {
        CWnd* wnd;
        CString label;
    };
    std::vector<Tab> m_tabs;
    int m_iActive = -1;
    Location m_location = LOCATION_BOTTOM;
    Style m_style = STYLE_3D;
};
