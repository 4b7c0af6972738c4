#pragma once
// The customise dialog's keyboard page: the commands by category and the
// shortcuts the frame's table gives the chosen one. "Remove" takes the
// chosen shortcut out of the frame's table and "Reset All" gives every
// frame its first table back, both through the keyboard manager (so they
// are saved with the frame's other settings).
#include "framework/bcg/CBCGPPropertyPage.h"

class CBCGPToolbarCustomize;
class CFrameWnd;

class CBCGPKeyboardPage : public CBCGPPropertyPage {
    DECLARE_DYNAMIC(CBCGPKeyboardPage)
    DECLARE_MESSAGE_MAP()
public:
    enum : UINT {
        IDC_KEY_CATEGORIES = 1201,
        IDC_KEY_COMMANDS = 1202,
        IDC_CURRENT_KEYS = 1203,
        IDC_REMOVE_KEY = 1204,
        IDC_RESET_KEYS = 1205,
    };

    CBCGPKeyboardPage(CBCGPToolbarCustomize* sheet, CFrameWnd* frame);

protected:
    BOOL OnInitDialog() override;
    void OnCategoryChange();
    void OnCommandChange();
    void OnRemoveKey();
    void OnResetKeys();

private:
    UINT ChosenCommand() const;

    CBCGPToolbarCustomize* m_pSheet;
    CFrameWnd* m_pFrame;
};
