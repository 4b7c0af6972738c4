#pragma once
// The customise dialog: a modeless kit property sheet over a frame, with a
// commands page (the commands by category, added to and removed from the
// bars), a tool-bars page (the frame's bars, reset to their resources), a
// keyboard page (when there is a keyboard manager and the frame has
// shortcuts), a menu page (when there is a context-menu manager or the
// frame has a menu bar) and an options page, in that order. While it is open the tool bars are in customise mode (a
// click selects a button); the frame hears BCGM_CUSTOMIZETOOLBAR when
// customising starts and ends. The dialog deletes itself when closed.
//
// The sheet owns the pages it made and deletes them with itself. A derived
// dialog may take one out (RemovePage), delete it and put its own in the
// same member, and may re-order the pages by removing and adding them
// again before Create.
#include "framework/bcg/CBCGPPropertySheet.h"
#include "framework/bcg/CBCGPToolbarButton.h"
#include "framework/user/Menu.h"

#include <memory>
#include <vector>

class CFrameWnd;
class CBCGPToolBar;
class CBCGPCommandsPage;
class CBCGPToolbarsPage;
class CBCGPKeyboardPage;
class CBCGPMenuPage;
class CBCGPOptionsPage;

class CBCGPToolbarCustomize : public CBCGPPropertySheet {
    DECLARE_DYNAMIC(CBCGPToolbarCustomize)
    DECLARE_MESSAGE_MAP()
public:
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
    CString GetCategoryName(int category) const;
    // 0 for a category that does not exist.
    int GetCommandCount(int category) const;
    // Null for a category or command that does not exist.
    const CBCGPToolbarButton* GetCommand(int category, int command) const;

    // Fills a list box with the category names, or with the names of one
    // category's commands, and chooses the first.
    void FillCategoryList(HWND list) const;
    void FillCommandList(HWND list, int category) const;
    // The command chosen in a pair of those lists, or null.
    const CBCGPToolbarButton* GetChosenCommand(HWND categoryList, HWND commandList) const;

    // The bar the commands page adds to when no button is selected: the
    // tool-bars page's choice.
    CBCGPToolBar* GetChosenToolbar() const;

    CFrameWnd* GetFrame() const { return m_pFrame; }
    CBCGPCommandsPage* GetCommandsPage() const { return m_pCommandsPage; }
    CBCGPToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CBCGPKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage; }
    CBCGPMenuPage* GetMenuPage() const { return m_pMenuPage; }
    CBCGPOptionsPage* GetOptionsPage() const { return m_pOptionsPage; }
    // Whether the frame has a kit menu bar.
    BOOL FrameHasMenuBar() const;

    // Shows the dialog over the frame; customising starts.
    virtual BOOL Create();
    using CBCGPPropertySheet::Create;
    UINT GetFlags() const { return m_nFlags; }

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    void OnDestroy();

    CFrameWnd* m_pFrame;
    UINT m_nFlags;
    CBCGPCommandsPage* m_pCommandsPage = nullptr;
    CBCGPToolbarsPage* m_pToolbarsPage = nullptr;
    CBCGPKeyboardPage* m_pKeyboardPage = nullptr;
    CBCGPMenuPage* m_pMenuPage = nullptr;
    CBCGPOptionsPage* m_pOptionsPage = nullptr;

private:
    struct Category {
        CString name;
        std::vector<std::unique_ptr<CBCGPToolbarButton>> buttons;
    };
    Category& CategoryNamed(LPCWSTR name);

    std::vector<Category> m_categories;
    BOOL m_bCustomizing = FALSE;
};
