#pragma once
// The kit's up-down control: the framework's up-down control with its two
// arrow buttons painted by the visual manager. Stepping, buddies and
// notices stay the control's own.
#include "framework/afx/CDC.h"
#include "framework/afx/CSpinButtonCtrl.h"

class CBCGPSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNCREATE(CBCGPSpinButtonCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPSpinButtonCtrl() = default;
    void Render(CDC* dc);

protected:
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
