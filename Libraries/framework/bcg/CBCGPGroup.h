#pragma once
// The kit's group box: frame and caption painted by the visual manager,
// the inside left to the controls placed on it.
#include "framework/afx/CDC.h"
#include "framework/afx/ControlWrappers.h"

class CBCGPGroup : public CButton {
    DECLARE_DYNCREATE(CBCGPGroup)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPGroup() = default;
    void Render(CDC* dc);

protected:
    void OnPaint();
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
