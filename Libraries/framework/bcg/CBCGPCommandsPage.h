#pragma once
// The customise dialog's commands page: the categories of the dialog and
// the commands of the chosen one. "Add" puts a copy of the chosen command's
// button after the button selected on a bar (or at the end of the tool bar
// chosen on the tool-bars page); "Remove" takes the selected button off its
// bar. A command dragged from the list onto a bar is put there.
#include "framework/bcg/CBCGPPropertyPage.h"

class CBCGPToolbarButton;
class CBCGPToolbarCustomize;

class CBCGPCommandsPage : public CBCGPPropertyPage {
    DECLARE_DYNAMIC(CBCGPCommandsPage)
    DECLARE_MESSAGE_MAP()
public:
    enum : UINT {
        IDC_CATEGORIES = 1001,
        IDC_COMMANDS = 1002,
        IDC_ADD = 1004,
        IDC_REMOVE = 1005,
    };

    explicit CBCGPCommandsPage(CBCGPToolbarCustomize* sheet);

    // The command chosen in the lists, or null.
    const CBCGPToolbarButton* GetChosenCommand() const;

    // Follows the mouse on the commands list for dragging.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnCategoryChange();
    void OnAdd();
    void OnRemove();

private:
    CBCGPToolbarCustomize* m_pSheet;
    bool m_bPressed = false;
    bool m_bDragging = false;
    POINT m_ptPressed{};
};
