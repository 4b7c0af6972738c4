#pragma once
// The kit's property page: a framework page whose background (and the
// backgrounds of its statics and buttons) is the visual manager's when the
// visual-manager style is on, and which repaints when the manager changes.
#include "framework/afx/CPropertyPage.h"
#include "framework/bcg/CBCGPDialogBackground.h"

#include <utility>
#include <vector>

class CBCGPPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CBCGPPropertyPage)
public:
    CBCGPPropertyPage() = default;
    explicit CBCGPPropertyPage(UINT templateId, UINT captionId = 0) : CPropertyPage(templateId, captionId) {}
    explicit CBCGPPropertyPage(std::vector<BYTE> templateBytes) : CPropertyPage(std::move(templateBytes)) {}

    void EnableVisualManagerStyle(BOOL enable = TRUE) { m_background.EnableVisualManagerStyle(this, enable); }
    BOOL IsVisualManagerStyle() const { return m_background.IsVisualManagerStyle(); }
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE) { m_background.SetBackgroundColor(this, color, repaint); }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CBCGPDialogBackground m_background;
};
