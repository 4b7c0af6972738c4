#pragma once
// The kit's static text: drawn transparently on its parent's background,
// in its own text colour when one is set, else in the global text colour.
#include "framework/afx/ControlWrappers.h"

class CBCGPStatic : public CStatic {
    DECLARE_DYNCREATE(CBCGPStatic)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPStatic() = default;

    // (COLORREF)-1: the global text colour.
    COLORREF m_clrText = static_cast<COLORREF>(-1);

protected:
    LRESULT OnReflectedColor(WPARAM dc, LPARAM);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
