#pragma once
// The kit's tool tip: the framework's tool tips, the tip window painted by
// the visual manager.
#include "framework/afx/CDC.h"
#include "framework/afx/CToolTipCtrl.h"

class CBCGPToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CBCGPToolTipCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPToolTipCtrl() = default;
    void Render(CDC* dc);

protected:
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
};
