#pragma once
// The kit's dialog: with the visual-manager style its background and the
// backgrounds of its static controls are the visual manager's; a
// background colour of its own may stand in; a controls layout places the
// controls when it is resized; it repaints when the manager changes.
#include "framework/afx/CDialog.h"
#include "framework/bcg/CBCGPControlsLayout.h"
#include "framework/bcg/CBCGPDialogBackground.h"

#include <memory>

class CBCGPDialog : public CDialog {
    DECLARE_DYNAMIC(CBCGPDialog)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPDialog() = default;
    explicit CBCGPDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
    ~CBCGPDialog() override;

    void EnableVisualManagerStyle(BOOL enable = TRUE, BOOL nonClientArea = FALSE);
    BOOL IsVisualManagerStyle() const { return m_background.IsVisualManagerStyle(); }
    // (COLORREF)-1 returns to the visual manager's or the default background.
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE) { m_background.SetBackgroundColor(this, color, repaint); }

    // Makes a layout of the class (a CBCGPControlsLayout; the static layout
    // when none is given) or removes it. FALSE when the class is not a
    // layout.
    BOOL EnableLayout(BOOL enable = TRUE, const CRuntimeClass* layoutClass = nullptr);
    CBCGPControlsLayout* GetLayout() const { return m_pLayout.get(); }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);

private:
    CBCGPDialogBackground m_background;
    std::unique_ptr<CBCGPControlsLayout> m_pLayout;
};
