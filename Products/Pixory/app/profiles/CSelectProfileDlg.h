#pragma once
// Picks a workspace profile, and adds, renames and deletes profiles. The
// list shows every profile key under the workspace key (never the working
// layout's key), the default profile first under its display name. Rename
// and delete change the registry at once, even when the dialog is then
// cancelled; OK remembers the chosen profile as "LastWorkspaceName". An
// added profile is chosen at once; as it is not yet stored, IsExistingProfile
// answers 0 for it and the caller saves its layout under that name.
#include "app/profiles/CSelectProfileListCtrl.h"
#include "framework/bcg/CBCGPDialog.h"

#include <vector>

class CAddProfileDlg;

class CSelectProfileDlg : public CBCGPDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kTemplateId = 10816;
    static constexpr UINT kListId = 10923;
    static constexpr UINT kAddId = 10924;
    static constexpr UINT kRenameId = 10403;
    static constexpr UINT kDeleteId = 10404;
    static constexpr UINT kHelpId = 3;

    explicit CSelectProfileDlg(CWnd* parent = nullptr);

    // Whether the name is one of the profiles listed when the dialog
    // opened (or the default profile's key name), ignoring case.
    BOOL IsExistingProfile() const;
    // OK, rename and delete follow the selection; rename and delete never
    // apply to the default profile.
    void UpdateButtons();

    // The registry name of the chosen profile after IDOK (empty when none
    // was selected).
    CString m_strName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Runs the name dialog; a seam for tests.
    virtual INT_PTR RunNameDialog(CAddProfileDlg& dialog);

private:
    void OnAdd();
    void OnRename();
    void OnDelete();
    void OnHelp();
    void EnableControl(UINT id, BOOL enable);

    CSelectProfileListCtrl m_list{*this};
    std::vector<CString> m_profileNames;
};
