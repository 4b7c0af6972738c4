#pragma once
// The kit's property sheet: a framework sheet (tabs or wizard) whose own
// background is the visual manager's when the visual-manager style is on;
// switching the style on also switches it on for its kit pages.
#include "framework/afx/CPropertySheet.h"
#include "framework/bcg/CBCGPDialogBackground.h"

class CBCGPPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CBCGPPropertySheet)
public:
    CBCGPPropertySheet() = default;
    explicit CBCGPPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0)
        : CPropertySheet(captionId, parent, selectPage)
    {
    }
    explicit CBCGPPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0)
        : CPropertySheet(caption, parent, selectPage)
    {
    }

    void EnableVisualManagerStyle(BOOL enable = TRUE);
    BOOL IsVisualManagerStyle() const { return m_background.IsVisualManagerStyle(); }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CBCGPDialogBackground m_background;
};
