#pragma once
// The kit's list control: the framework's list control which, in the
// visual-manager style, takes its background and text colours from the
// visual manager, again whenever the manager is replaced.
#include "framework/afx/CListCtrl.h"

class CBCGPListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CBCGPListCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPListCtrl() = default;

    void EnableVisualManagerStyle(BOOL enable = TRUE);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

protected:
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    void ApplyManagerColors();

private:
    BOOL m_bVisualManagerStyle = FALSE;
};
