#pragma once
// The customise dialog's options page: whether the tool bars show tips
// over their buttons, and the shortcut keys in those tips (the second only
// when the first is on). A click takes effect at once.
#include "framework/bcg/CBCGPPropertyPage.h"

class CBCGPOptionsPage : public CBCGPPropertyPage {
    DECLARE_DYNAMIC(CBCGPOptionsPage)
    DECLARE_MESSAGE_MAP()
public:
    enum : UINT {
        IDC_SHOW_TOOLTIPS = 1101,
        IDC_SHOW_SHORTCUTS = 1102,
    };

    // `frameHasMenuBar`: the frame the dialog customises has a menu bar.
    explicit CBCGPOptionsPage(BOOL frameHasMenuBar);
    BOOL FrameHasMenuBar() const { return m_bFrameHasMenuBar; }

protected:
    BOOL OnInitDialog() override;
    void OnOptionChanged();

private:
    BOOL m_bFrameHasMenuBar;
};
