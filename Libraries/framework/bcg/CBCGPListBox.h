#pragma once
// The kit's list box: the visual manager's text and background colours,
// and a repaint when the manager changes.
#include "framework/afx/ControlWrappers.h"

class CBCGPListBox : public CListBox {
    DECLARE_DYNCREATE(CBCGPListBox)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPListBox() = default;

protected:
    LRESULT OnReflectedColor(WPARAM dc, LPARAM);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
