#pragma once
// A top-level frame: its client area holds control bars along the edges
// (ids 59392 to 59647; the status bar, 59393, at the bottom, the others at
// the top) and the pane child with id 59648 in the rest. Commands go to
// the pane first, then the frame, then the application. A frame lives on
// the heap and deletes itself when its window is gone.
#include "framework/afx/CWnd.h"

constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;     // 59392
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;  // 59393
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;  // 59648
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// WM_SIZEPARENT's record: `rect` is what is left of the frame's client area;
// a bar moves itself to its slice and takes that slice out of `rect`.
struct AFX_SIZEPARENTPARAMS {
    void* hDWP = nullptr;
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const RECT rectDefault;

    BOOL Create(LPCWSTR className, LPCWSTR title, DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CWnd* parent = nullptr, DWORD exStyle = 0);
    // Creates the frame with the title from string `resourceId` (its text up
    // to the first line break) and the accelerators of that number.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr);
    // Lays out the bars and the pane: each visible child is offered
    // WM_SIZEPARENT in z-order; a child that does not answer it and has a
    // control-bar id keeps its height along the top (the status bar along
    // the bottom); the pane fills the rest.
    virtual void RecalcLayout(BOOL notify = TRUE);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The pane child (id 59648), when it has an object.
    CWnd* GetPaneWindow() const;

    BOOL PreTranslateMessage(MSG* msg) override;

    // Menu items without an update or command handler are greyed when set.
    BOOL m_bAutoMenuEnable = TRUE;
    // The frame's accelerators (from LoadFrame's resource number).
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    CString m_strTitle;

protected:
    // Called by RecalcLayout after the bars and before the pane: a frame
    // that docks panes takes their room out of `remaining`.
    virtual void AdjustDockingLayout(RECT& remaining) { (void)remaining; }
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCTW* cs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(HWND previous);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    // Offers every item of a popup menu to the update handlers before it opens.
    LRESULT OnInitMenuPopup(WPARAM menu, LPARAM);
};
