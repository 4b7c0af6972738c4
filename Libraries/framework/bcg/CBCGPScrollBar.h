#pragma once
// The kit's scroll bar: the framework's scroll-bar control with its track
// and thumb painted by the visual manager (thumb highlighted while the
// pointer is over the bar).
#include "framework/afx/CDC.h"
#include "framework/afx/ControlWrappers.h"
#include "framework/bcg/BCGPControlPaint.h"

class CBCGPScrollBar : public CScrollBar {
    DECLARE_DYNCREATE(CBCGPScrollBar)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPScrollBar() = default;
    void Render(CDC* dc);

protected:
    void OnPaint();
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);

private:
    BCGPHoverState m_hover;
};
