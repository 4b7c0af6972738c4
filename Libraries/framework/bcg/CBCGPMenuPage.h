#pragma once
// The customise dialog's menu page: the frame's menu bar can be given the
// items of its menu resource back ("Reset", after a Yes/No question), for
// when customising moved or removed some. A derived page overrides
// OnResetFrameMenu to ask its own way and then calls ResetFrameMenu.
#include "framework/bcg/CBCGPPropertyPage.h"

class CBCGPMenuBar;
class CFrameWnd;

class CBCGPMenuPage : public CBCGPPropertyPage {
    DECLARE_DYNAMIC(CBCGPMenuPage)
    DECLARE_MESSAGE_MAP()
public:
    enum : UINT {
        IDC_FRAME_MENU = 1301,
        IDC_RESET_FRAME_MENU = 1302,
    };

    explicit CBCGPMenuPage(CFrameWnd* frame);

    // The frame's kit menu bar, or null.
    CBCGPMenuBar* GetFrameMenuBar() const;
    BOOL ResetFrameMenu();

protected:
    BOOL OnInitDialog() override;
    virtual void OnResetFrameMenu();

    CFrameWnd* m_pFrame;
};
