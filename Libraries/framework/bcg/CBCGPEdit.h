#pragma once
// The kit's edit box: the visual manager's text and background colours,
// and a repaint when the manager changes.
#include "framework/afx/ControlWrappers.h"

class CBCGPEdit : public CEdit {
    DECLARE_DYNCREATE(CBCGPEdit)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPEdit() = default;

protected:
    LRESULT OnReflectedColor(WPARAM dc, LPARAM);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
