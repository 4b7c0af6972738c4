#pragma once
// The kit's frame: a framework frame whose dock manager places docking
// panes along its four sides (panes sharing a side split it by their last
// percent), groups them as tabs, floats them in mini frames and hides them
// behind the buttons of auto-hide strips. The layout runs inside
// RecalcLayout, after the fixed bars have taken their slices through
// WM_SIZEPARENT and before the pane child (59648) takes the rest.
// Splitters and auto-hide strips lie in the frame's own client area and
// are painted by the visual manager.
#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPDockingControlBar.h"
#include "framework/bcg/CBCGPFrameCaptionButton.h"
#include "framework/bcg/CBCGPSmartDockingManager.h"

#include <vector>

class CBCGPMiniFrameWnd;
class CBCGPTabbedControlBar;

class CBCGPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CBCGPFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPFrameWnd() = default;
    ~CBCGPFrameWnd() override;

    // The accelerators first, then the menu bar's keyboard access.
    BOOL PreTranslateMessage(MSG* msg) override;

    // The sides panes may dock on and the sides that may hold auto-hide
    // strips (CBRS_ALIGN_* bits).
    BOOL EnableDocking(DWORD alignment);
    BOOL EnableAutoHideBars(DWORD alignment);
    BOOL CanDockOn(DWORD side) const { return (m_dwDockAlignment & side) != 0; }
    // The markers shown while a mini frame is dragged.
    CBCGPSmartDockingManager& GetSmartDockingManager() { return m_smartDocking; }

    void AddControlBarToDockManager(CBCGPDockingControlBar* bar);
    void RemoveControlBarFromDockManager(CBCGPDockingControlBar* bar);
    // Every pane the frame knows, in the order they were created.
    const std::vector<CBCGPDockingControlBar*>& GetControlBars() const { return m_panes; }
    // The docked panes and tab groups, outermost first.
    const std::vector<CBCGPDockingControlBar*>& GetDockedBars() const { return m_docked; }
    CBCGPDockingControlBar* FindControlBar(UINT id) const;

    // Docks the pane (taking it out of a tab group or a mini frame) on
    // `side`, or its current side when 0; FALSE when the pane or the frame
    // does not allow that side.
    BOOL DockControlBar(CBCGPDockingControlBar* bar, DWORD side = 0);
    // Floats the pane in a new mini frame at `rect` (screen coordinates),
    // or in the given multi mini frame.
    BOOL FloatControlBar(CBCGPDockingControlBar* bar, const RECT& rect, CBCGPMiniFrameWnd* into = nullptr);
    // Makes the pane a tab next to `target`: joins target's tab group, or
    // puts a new tabbed pane in target's place holding both.
    CBCGPTabbedControlBar* AttachToTabWnd(CBCGPDockingControlBar* bar, CBCGPDockingControlBar* target);
    // Auto-hide: the pane leaves its side for a button on that side's
    // strip; FALSE when the pane or the side does not allow it.
    BOOL SetAutoHideMode(CBCGPDockingControlBar* bar, BOOL autoHide);
    // Slides an auto-hidden pane out over the view, or back. A pointer
    // resting on a strip's button for kAutoHideHoverDelay slides its pane
    // out too; such a pane slides back once the pointer has left it and
    // its button and the focus is not inside it. A pane slid out by a click
    // or by this call stays until it is clicked away.
    void SlideOut(CBCGPDockingControlBar* bar, BOOL show);
    static constexpr DWORD kAutoHideHoverDelay = 300; // milliseconds
    CBCGPDockingControlBar* GetSlidOutBar() const { return m_pSlidOut; }
    void ShowControlBar(CBCGPDockingControlBar* bar, BOOL show, BOOL delay, BOOL activate);

    // The buttons of the auto-hide strips and the splitters, as the last
    // layout placed them (client coordinates).
    struct AutoHideButton {
        CBCGPDockingControlBar* bar;
        RECT rect;
    };
    const std::vector<AutoHideButton>& GetAutoHideButtons() const { return m_autoHideButtons; }
    // A splitter either borders a side (`after` null: dragging it changes
    // the thickness of the side's panes) or lies between two panes of a
    // side (dragging it moves share from one to the other).
    struct Splitter {
        RECT rect;
        DWORD side;
        CBCGPDockingControlBar* before;
        CBCGPDockingControlBar* after;
    };
    const std::vector<Splitter>& GetSplitters() const { return m_splitters; }

    // The pane's layout as the workspace stores it.
    CBCGPDockingControlBar::State CurrentState(const CBCGPDockingControlBar* bar) const;
    BOOL SaveDockingState(LPCWSTR profileName);
    BOOL LoadDockingState(LPCWSTR profileName);

    // The own caption: on while the visual manager draws captions (see
    // CBCGPVisualManager::IsOwnerDrawCaption); the frame then has no
    // system caption, and its caption, border and buttons (close,
    // maximise or restore, minimise) are the manager's. Dragging the
    // caption moves the frame; a double click maximises or restores it.
    BOOL IsCustomCaption() const { return m_bCustomCaption; }
    const std::vector<CBCGPFrameCaptionButton>& GetCaptionButtons() const { return m_captionButtons; }
    static constexpr int kCaptionHeight = 24;
    static constexpr int kFrameBorder = 4;

    static constexpr int kSplitter = 4;
    static constexpr int kAutoHideStrip = 22;

protected:
    void AdjustDockingLayout(RECT& remaining) override;
    int OnCreate(CREATESTRUCTW* cs);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM, LPARAM);
    // Paints the splitters and the auto-hide strips.
    void Render(CDC* dc);
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnTimer(UINT_PTR id);

private:
    CBCGPDockingControlBar* AutoHideButtonAt(POINT client) const;
    // Whether the pointer (client coordinates) or the focus is in the pane.
    bool HoldsSlidOutPane(POINT client) const;
    void Undock(CBCGPDockingControlBar* bar);
    void LayoutAutoHideStrips(RECT& remaining);
    void LayoutSide(DWORD side, RECT& remaining);
    void PlaceSlidOut(const RECT& view);
    void ApplyState(CBCGPDockingControlBar* bar, const CBCGPDockingControlBar::State& state);
    void DissolveTabGroup(CBCGPTabbedControlBar* group);

    DWORD m_dwDockAlignment = 0;
    DWORD m_dwAutoHideAlignment = 0;
    std::vector<CBCGPDockingControlBar*> m_panes;
    std::vector<CBCGPDockingControlBar*> m_docked;
    std::vector<AutoHideButton> m_autoHideButtons;
    void DragSplitter(POINT point);
    void UpdateCaptionMode();
    void LayoutCaptionButtons();
    int BorderWidth() const;
    // A point of the client area in window coordinates.
    POINT ToWindow(POINT client) const;
    // Caption clicks; TRUE when the point was on the caption.
    BOOL OnCaptionButtonDown(POINT point);
    void OnCaptionMouseMove(POINT point);
    BOOL OnCaptionButtonUp(POINT point);

    BOOL m_bCustomCaption = FALSE;
    std::vector<CBCGPFrameCaptionButton> m_captionButtons;
    int m_iPressedCaptionButton = -1;
    BOOL m_bMovingByCaption = FALSE;
    POINT m_ptCaptionGrasp{};

    std::vector<Splitter> m_splitters;
    // The splitter being dragged (-1: none), where the drag began, and the
    // sizes it began from.
    int m_iDragSplitter = -1;
    POINT m_ptDragStart{};
    int m_nDragThickness = 0;
    LONG m_nDragBeforeLength = 0;
    LONG m_nDragPairLength = 0;
    std::vector<RECT> m_autoHideStrips;
    CBCGPDockingControlBar* m_pSlidOut = nullptr;
    // The strip button the pointer rests on, and since when.
    CBCGPDockingControlBar* m_pHoverBar = nullptr;
    DWORD m_dwHoverStart = 0;
    bool m_bSlidByHover = false;
    CBCGPSmartDockingManager m_smartDocking{this};
};
