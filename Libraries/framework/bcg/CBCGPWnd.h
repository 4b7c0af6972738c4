#pragma once
// The kit's plain window: a framework window that repaints itself, frame
// and children, when the visual manager is replaced.
#include "framework/afx/CWnd.h"

class CBCGPWnd : public CWnd {
    DECLARE_DYNCREATE(CBCGPWnd)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPWnd() = default;

protected:
    // Repaints the window; a subclass that keeps colours of the manager
    // reloads them first. Answers 0.
    virtual LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
