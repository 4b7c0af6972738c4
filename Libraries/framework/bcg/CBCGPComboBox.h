#pragma once
// The kit's combo box (its edit part and its list): the visual manager's text and background colours,
// and a repaint when the manager changes.
#include "framework/afx/ControlWrappers.h"

class CBCGPComboBox : public CComboBox {
    DECLARE_DYNCREATE(CBCGPComboBox)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPComboBox() = default;

protected:
    LRESULT OnReflectedColor(WPARAM dc, LPARAM);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
