#pragma once
// Layouts that place a dialog's controls when its client area changes
// size. The static layout anchors each control: a share of the size change
// moves it, another share stretches it, horizontally and vertically.
#include "framework/afx/CObject.h"
#include "framework/win/WinDefs.h"

#include <vector>

class CWnd;

class CBCGPControlsLayout : public CObject {
    DECLARE_DYNAMIC(CBCGPControlsLayout)
public:
    // The container whose children are placed; set by the dialog that
    // makes the layout.
    void Attach(CWnd* container) { m_pContainer = container; }
    // Places the controls for the container's current client size.
    virtual void AdjustLayout() = 0;

protected:
    CWnd* m_pContainer = nullptr;
};

class CBCGPStaticLayout : public CBCGPControlsLayout {
    DECLARE_DYNCREATE(CBCGPStaticLayout)
public:
    enum XMoveType { e_MoveTypeNone, e_MoveTypeHorz, e_MoveTypeVert, e_MoveTypeBoth };
    enum XSizeType { e_SizeTypeNone, e_SizeTypeHorz, e_SizeTypeVert, e_SizeTypeBoth };

    // Remembers the control's rectangle and the container's client size
    // now; later changes of that size move and stretch the control by the
    // given percentages (0..100) of the change. FALSE for a window that is
    // not a child of the container, or percentages outside 0..100.
    BOOL AddAnchor(UINT id, XMoveType move, XSizeType size, SIZE movePercent = SIZE{100, 100},
                   SIZE sizePercent = SIZE{100, 100});
    BOOL AddAnchor(HWND control, XMoveType move, XSizeType size, SIZE movePercent = SIZE{100, 100},
                   SIZE sizePercent = SIZE{100, 100});
    void AdjustLayout() override;

private:
    struct Anchor {
        HWND control;
        XMoveType move;
        XSizeType size;
        SIZE movePercent;
        SIZE sizePercent;
        RECT initial;      // in the container's client coordinates
        SIZE initialClient; // the container's client size then
    };
    std::vector<Anchor> m_anchors;
};
