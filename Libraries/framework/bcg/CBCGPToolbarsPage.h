#pragma once
// The customise dialog's tool-bars page: the frame's tool bars, with
// "Reset" (command 16613) for the chosen one and "Reset All" (16614) for
// all of them. Both ask a Yes/No question first; a derived page overrides
// OnResetToolbar and OnResetAllToolbars to ask its own way and then calls
// RestoreSelectedToolbar or RestoreAllToolbars.
#include "framework/bcg/CBCGPPropertyPage.h"

#include <vector>

class CBCGPToolBar;
class CFrameWnd;

class CBCGPToolbarsPage : public CBCGPPropertyPage {
    DECLARE_DYNAMIC(CBCGPToolbarsPage)
    DECLARE_MESSAGE_MAP()
public:
    enum : UINT {
        IDC_TOOLBARS = 1003,
        IDC_RESET = 16613,
        IDC_RESET_ALL = 16614,
    };

    explicit CBCGPToolbarsPage(CFrameWnd* frame);

    // The bar chosen in the list (the first of the frame's bars before the
    // page is shown); null when there is none or it has gone.
    CBCGPToolBar* GetSelectedToolbar() const;
    // The frame's kit tool bars other than its menu bar, in the order they
    // were made.
    std::vector<CBCGPToolBar*> GetFrameToolbars() const;
    // A bar's name for the user: its window text, or "Toolbar <id>".
    static CString ToolbarName(CBCGPToolBar* bar);

    BOOL RestoreSelectedToolbar();
    // Answers how many bars were restored.
    int RestoreAllToolbars();

protected:
    BOOL OnInitDialog() override;
    virtual void OnResetToolbar();
    virtual void OnResetAllToolbars();

    CFrameWnd* m_pFrame;
};
