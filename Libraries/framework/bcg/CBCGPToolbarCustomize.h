#pragma once
// The customise dialog: a modeless kit dialog over a frame, listing
// commands by category and the frame's tool bars. While it is open the
// tool bars are in customise mode (a click selects a button); "Add" puts
// a copy of the chosen command's button after the selected button (or at
// the end of the chosen bar), "Remove" takes the selected button off its
// bar, "Reset" gives the chosen bar its resource's buttons again. The
// frame hears BCGM_CUSTOMIZETOOLBAR when customising starts and ends. The
// dialog deletes itself when closed.
#include "framework/bcg/CBCGPDialog.h"
#include "framework/bcg/CBCGPToolbarButton.h"
#include "framework/user/Menu.h"

#include <memory>
#include <vector>

class CFrameWnd;
class CBCGPToolBar;

class CBCGPToolbarCustomize : public CBCGPDialog {
    DECLARE_DYNAMIC(CBCGPToolbarCustomize)
    DECLARE_MESSAGE_MAP()
public:
    // Control ids of the dialog.
    enum : UINT {
        IDC_CATEGORIES = 1001,
        IDC_COMMANDS = 1002,
        IDC_TOOLBARS = 1003,
        IDC_ADD = 1004,
        IDC_REMOVE = 1005,
        IDC_RESET = 1006,
    };

    // `autoSetFromMenus`: the commands of the frame's menu bar are added,
    // one category per top-level menu. `flags` are kept for subclasses.
    explicit CBCGPToolbarCustomize(CFrameWnd* frame, BOOL autoSetFromMenus = FALSE, UINT flags = 0);
    ~CBCGPToolbarCustomize() override;

    // A copy of the button joins the category (made when new).
    void AddButton(LPCWSTR category, const CBCGPToolbarButton& button);
    // Every command item of the menu and its sub-menus, named by the item
    // text without its shortcut; FALSE for no menu.
    BOOL AddMenuCommands(HMENU menu, LPCWSTR category);
    // Takes the command out of every category; answers how many went.
    int RemoveButton(UINT id);
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    int GetCommandCount(int category) const;

    // Shows the dialog over the frame; customising starts.
    virtual BOOL Create();
    UINT GetFlags() const { return m_nFlags; }

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void OnDestroy();
    void OnCategoryChange();
    void OnAdd();
    void OnRemove();
    void OnReset();
    void OnCancel() override;

private:
    struct Category {
        CString name;
        std::vector<std::unique_ptr<CBCGPToolbarButton>> buttons;
    };
    Category& CategoryNamed(LPCWSTR name);
    const CBCGPToolbarButton* ChosenCommand() const;
    CBCGPToolBar* ChosenToolbar() const;
    std::vector<CBCGPToolBar*> FrameToolbars() const;

    CFrameWnd* m_pFrame;
    UINT m_nFlags;
    std::vector<Category> m_categories;
    BOOL m_bCustomizing = FALSE;
};
