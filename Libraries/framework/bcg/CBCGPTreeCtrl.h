#pragma once
// The kit's tree control: the framework's tree control which, in the
// visual-manager style, takes its background and text colours from the
// visual manager, again whenever the manager is replaced.
#include "framework/afx/CTreeCtrl.h"

class CBCGPTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CBCGPTreeCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPTreeCtrl() = default;

    void EnableVisualManagerStyle(BOOL enable = TRUE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

protected:
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    void ApplyManagerColors();

private:
    BOOL m_bVisualManagerStyle = FALSE;
};
