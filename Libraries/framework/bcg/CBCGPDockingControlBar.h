#pragma once
// A docking pane: a child of its frame docked along one side, a tab of a
// tabbed pane, the content of a floating mini frame, or hidden behind a
// button of an auto-hide strip. The frame's dock manager decides where it
// goes; the pane paints its caption band (title, close and pin buttons)
// through the visual manager in its non-client area, so its client area is
// the subclass's alone.
#include "framework/afx/CDC.h"
#include "framework/bcg/BCGPControlBarStyles.h"
#include "framework/bcg/CBCGPWnd.h"

class CBCGPFrameWnd;
class CBCGPMiniFrameWnd;
class CBCGPTabbedControlBar;

class CBCGPDockingControlBar : public CBCGPWnd {
    DECLARE_DYNCREATE(CBCGPDockingControlBar)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPDockingControlBar();
    ~CBCGPDockingControlBar() override;

    // `style` holds window styles and CBRS_ALIGN_* bits (the side it starts
    // on when docked); `rect` gives the docked thickness (its width for the
    // left and right sides, its height for top and bottom).
    virtual BOOL Create(LPCWSTR caption, CWnd* parentWnd, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                        DWORD tabbedStyle = CBRS_BCGP_REGULAR_TABS, DWORD controlBarStyle = CBRS_BCGP_REGULAR);

    // The sides the pane may be docked on (CBRS_ALIGN_* bits).
    void EnableDocking(DWORD alignment) { m_dwEnabledAlignment = alignment & CBRS_ALIGN_ANY; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    // The side it is docked on now (one CBRS_ALIGN_* bit).
    DWORD GetCurrentAlignment() const { return m_dwCurrentAlignment; }
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    // The control-bar bits (CBRS_*) of Create's style.
    DWORD GetBarStyle() const { return m_dwBarStyle; }

    BOOL IsFloating() const { return m_pMiniFrame != nullptr; }
    BOOL IsAutoHideMode() const { return m_bAutoHide; }
    BOOL IsTabbed() const { return m_pTabbedBar != nullptr; }
    // Shown by the user: a hidden pane is neither laid out nor painted; a
    // tab that is not the active one, or an auto-hidden pane that has slid
    // back, still counts as shown.
    BOOL IsShown() const { return m_bShown; }
    BOOL CanAutoHide() const { return (m_dwControlBarStyle & CBRS_BCGP_AUTOHIDE) != 0; }
    BOOL CanFloat() const { return (m_dwControlBarStyle & CBRS_BCGP_FLOAT) != 0; }
    CBCGPMiniFrameWnd* GetParentMiniFrame() const { return m_pMiniFrame; }
    CBCGPTabbedControlBar* GetParentTabbedBar() const { return m_pTabbedBar; }
    CBCGPFrameWnd* GetDockSite() const { return m_pDockSite; }

    // The share, in percent (1 to 100), the pane takes of the side it
    // shares with other panes.
    int GetLastPercentInContainer() const { return m_nLastPercent; }
    void SetLastPercentInContainer(int percent);
    // The thickness across its side while docked.
    int GetDockedSize() const { return m_nDockedSize; }
    void SetDockedSize(int size);
    void SetMinSize(const SIZE& size) { m_sizeMin = size; }
    SIZE GetMinSize() const { return m_sizeMin; }
    // Where the pane's mini frame goes when it floats (screen coordinates).
    RECT GetFloatRect() const { return m_rectFloat; }
    void SetFloatRect(const RECT& rect) { m_rectFloat = rect; }

    // Height of the caption band in the non-client area: none inside a tab
    // group, a floating single-pane mini frame (which shows the title
    // itself) or without a gripper.
    virtual int GetCaptionHeight() const;

    // The pane's stored layout under the profile path (see CBCGPWorkspace):
    // key "<path>BCGPDockingControlBar-<index>" (the control id for index
    // -1; "...-<index><id in hex>" when an id is given). FALSE when nothing
    // usable is stored; the pane then keeps its layout.
    virtual BOOL LoadState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1));
    virtual BOOL SaveState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1));

    // Stored-layout record of one pane; the dock manager applies it.
    struct State {
        DWORD alignment = CBRS_ALIGN_LEFT;
        int dockedSize = 0;
        int lastPercent = 100;
        BOOL floating = FALSE;
        RECT floatRect{};
        BOOL autoHide = FALSE;
        BOOL visible = TRUE;
        UINT tabGroup = 0; // id of the first pane of its tab group, 0 when none
        int dockOrder = 0;
    };
    const State& GetLoadedState() const { return m_loadedState; }
    BOOL HasLoadedState() const { return m_bStateLoaded; }
    void ForgetLoadedState() { m_bStateLoaded = FALSE; }

    // The caption's buttons, in the band's own coordinates (window
    // coordinates: (0, 0) is the pane's top-left corner).
    RECT GetCloseButtonRect() const;
    RECT GetPinButtonRect() const;

protected:
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnPaint();
    LRESULT OnSetText(WPARAM, LPARAM);
    // Paints the caption band of a pane `width` wide at the top of `dc`.
    virtual void DrawCaption(CDC* dc, const RECT& caption);
    // Re-reads the non-client area after the caption appeared or vanished.
    void RecalcFrame();

private:
    friend class CBCGPTabbedControlBar;
    friend class CBCGPMiniFrameWnd;
    friend class CBCGPFrameWnd;

    DWORD m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    DWORD m_dwCurrentAlignment = CBRS_ALIGN_LEFT;
    DWORD m_dwControlBarStyle = CBRS_BCGP_REGULAR;
    DWORD m_dwTabbedStyle = CBRS_BCGP_REGULAR_TABS;
    DWORD m_dwBarStyle = 0;
    BOOL m_bHasGripper = TRUE;
    BOOL m_bAutoHide = FALSE;
    // Shown by the user (a tab that is not the active one still counts).
    BOOL m_bShown = TRUE;
    int m_nLastPercent = 100;
    int m_nDockedSize = 200;
    SIZE m_sizeMin{16, 16};
    RECT m_rectFloat{};
    CBCGPFrameWnd* m_pDockSite = nullptr;
    CBCGPMiniFrameWnd* m_pMiniFrame = nullptr;
    CBCGPTabbedControlBar* m_pTabbedBar = nullptr;
    State m_loadedState;
    BOOL m_bStateLoaded = FALSE;
    // The caption was grasped: moving the pointer far enough tears the
    // pane off into a mini frame that follows it.
    BOOL m_bDragPending = FALSE;
    POINT m_ptDragStart{};
};
