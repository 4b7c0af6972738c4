#pragma once
// One page of the plug-in settings sheet: a family's modules with a check
// box each (enabled or not, in effect at once; written by Apply), their own
// settings dialog and help, moving a module up or down in the family's
// order, the configured plug-in folder, and on the decoder page the switch
// that offers files of unknown extensions to the standard codec.
#include "framework/afx/CImageList.h"
#include "framework/afx/CListCtrl.h"
#include "framework/afx/CPropertyPage.h"

#include <cstdint>
#include <vector>

class PlugIn;
class PlugInManager;

// The application's help call: a window, a help command and a value.
using PlugInHelpFunction = void (*)(HWND window, UINT command, DWORD_PTR value);

// What the sheet hands every page.
struct PlugInSettingsPageRecord {
    HMODULE resourceModule = nullptr;
    PlugInHelpFunction help = nullptr;
    std::int32_t familyBit = 0;
    // Shared by the pages of one sheet: 0 until the first page opened.
    std::int32_t* opened = nullptr;
};

class CPlugInSettingsPage : public CPropertyPage {
    DECLARE_MESSAGE_MAP()
public:
    // The page's template id follows from the family bit.
    CPlugInSettingsPage(PlugInManager& manager, const PlugInSettingsPageRecord& record);
    static UINT TemplateFor(std::int32_t familyBit);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // The sheet's Help button (PSN_HELP) asks the application's help.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The list's rows, top to bottom.
    std::vector<PlugIn*> RowModules() const;
    HWND ListWindow() const { return m_list.m_hWnd; }

    // The buttons' work, also reached by tests.
    void OnSettings();
    void OnHelpButton();
    void OnMoveUp();
    void OnMoveDown();
    void OnChooseFolder();
    void OnIgnoreExtension();

protected:
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);

private:
    void FillList();
    void SortRows();
    void UpdateButtons();
    PlugIn* FocusedModule(int* row = nullptr) const;
    void Move(int direction);
    bool ListsFormats() const;

    PlugInManager& m_manager;
    PlugInSettingsPageRecord m_record;
    CListCtrl m_list;
    CImageList m_icons;
    bool m_filling = false;
};
