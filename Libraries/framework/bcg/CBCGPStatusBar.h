#pragma once
// The kit's status bar: a row of panes along the bottom of its frame
// (taken through WM_SIZEPARENT), each with a text, an optional indicator
// icon, or an animation that steps through an image list on a timer. The
// visual manager paints every pane. Indicator panes (those with a command
// id) ask the frame's update handlers for their text when it is idle.
#include "framework/afx/CDC.h"
#include "framework/bcg/CBCGPWnd.h"
#include "framework/comctl/ImageList.h"

#include <vector>

constexpr UINT ID_SEPARATOR = 0;
// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CBCGPStatusBar : public CBCGPWnd {
    DECLARE_DYNCREATE(CBCGPStatusBar)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPStatusBar() = default;
    ~CBCGPStatusBar() override;

    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = 0xE801);
    // One pane per id; an indicator's text is its string resource, and its
    // width fits that text. The first pane stretches.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    BOOL SetPaneText(int index, LPCWSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    // The pane shows the icon left of its text (null removes it; the icon
    // stays the caller's).
    void SetPaneIcon(int index, HICON icon, BOOL update = TRUE);
    // The pane steps through the images of `list` every `elapseMs` (the
    // list stays the caller's); a null list stops it.
    void SetPaneAnimation(int index, HIMAGELIST list, UINT elapseMs = 500, BOOL update = TRUE);
    int GetAnimationFrame(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    // The bar's height for its font.
    int GetBarHeight() const;

protected:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
        HICON icon = nullptr;
        HIMAGELIST animation = nullptr;
        int frame = 0;
        UINT_PTR timer = 0;
        RECT rect{};
    };
    LRESULT OnSizeParent(WPARAM, LPARAM);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM, LPARAM);
    void Render(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void RecalcPanes();
    void InvalidatePane(int index);

    std::vector<Pane> m_panes;
};
