#pragma once
// Smart docking: while a floating mini frame is dragged, a marker shows
// near the middle of each side of its frame's client area on which the
// frame docks; the marker under the pointer is highlighted, and dropping
// the mini frame on it docks its panes on that side. The markers are
// small pop-ups that the visual manager paints.
#include "framework/bcg/CBCGPWnd.h"

#include <memory>
#include <vector>

class CBCGPFrameWnd;

class CBCGPSmartDockingMarker : public CBCGPWnd {
    DECLARE_DYNAMIC(CBCGPSmartDockingMarker)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPSmartDockingMarker(DWORD side) : m_dwSide(side) {}
    BOOL Create(CWnd* owner, const RECT& screen);
    DWORD GetSide() const { return m_dwSide; }
    void Highlight(BOOL on);
    BOOL IsHighlighted() const { return m_bHighlighted; }

protected:
    void OnPaint();

private:
    DWORD m_dwSide;
    BOOL m_bHighlighted = FALSE;
};

class CBCGPSmartDockingManager {
public:
    explicit CBCGPSmartDockingManager(CBCGPFrameWnd* frame) : m_pFrame(frame) {}
    ~CBCGPSmartDockingManager();

    // Shows the markers of the sides the frame docks on (again, when
    // shown: they follow the frame).
    void Show();
    void Hide();
    BOOL IsShown() const { return !m_markers.empty(); }
    // Highlights the marker under the screen point; answers its side, or 0.
    DWORD OnMouseMove(POINT screen);
    const std::vector<std::unique_ptr<CBCGPSmartDockingMarker>>& GetMarkers() const { return m_markers; }

    static constexpr int kMarkerSize = 32;

private:
    CBCGPFrameWnd* m_pFrame;
    std::vector<std::unique_ptr<CBCGPSmartDockingMarker>> m_markers;
};
