#pragma once
// A floating mini frame: a small owned pop-up window whose border and
// caption the visual manager paints, holding floating panes. The single
// mini frame holds one pane and shows that pane's title; the multi mini
// frame stacks several, each with its own caption, in shares of their
// last percent. A mini frame is deleted when its window is gone, and its
// window goes when its last pane leaves.
#include "framework/bcg/CBCGPWnd.h"

#include <vector>

class CBCGPDockingControlBar;
class CBCGPFrameWnd;

class CBCGPMiniFrameWnd : public CBCGPWnd {
    DECLARE_DYNCREATE(CBCGPMiniFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPMiniFrameWnd() = default;

    // A hidden pop-up owned by `owner` at `rect` (screen coordinates).
    BOOL Create(CWnd* owner, const RECT& rect);
    // Moves the pane into this mini frame; FALSE when a single mini frame
    // already holds a pane.
    virtual BOOL AddControlBar(CBCGPDockingControlBar* bar);
    // A single mini frame takes one pane, a multi mini frame any number.
    BOOL CanAddControlBar() const { return m_bars.empty() || HoldsMany(); }
    // Takes the pane out; the window is destroyed when it was the last.
    void RemoveControlBar(CBCGPDockingControlBar* bar);
    // Drops a pane that is being deleted (its window goes with it).
    void ForgetControlBar(CBCGPDockingControlBar* bar);
    const std::vector<CBCGPDockingControlBar*>& GetControlBars() const { return m_bars; }
    void RecalcLayout();

    static constexpr int kCaptionHeight = 18;
    static constexpr int kBorder = 3;

protected:
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void PostNcDestroy() override;
    RECT CloseButtonRect() const;
    virtual BOOL HoldsMany() const { return FALSE; }

    std::vector<CBCGPDockingControlBar*> m_bars;

public:
    // Starts moving the mini frame with the pointer (screen point, where
    // the caption was grasped); the frame's smart-docking markers show,
    // and a drop on one docks the panes on its side.
    void StartDrag(POINT screen);
    BOOL IsDragging() const { return m_bDragging; }

private:
    CBCGPFrameWnd* DockSite() const;
    BOOL m_bDragging = FALSE;
    POINT m_ptGrasp{}; // the pointer's offset from the window's corner
};

class CBCGPMultiMiniFrameWnd : public CBCGPMiniFrameWnd {
    DECLARE_DYNCREATE(CBCGPMultiMiniFrameWnd)
protected:
    BOOL HoldsMany() const override { return TRUE; }
};
