#pragma once
// The profile list of the selection dialog: a change of selection makes
// the dialog update its buttons.
#include "framework/bcg/CBCGPListBox.h"

class CSelectProfileDlg;

class CSelectProfileListCtrl : public CBCGPListBox {
    DECLARE_MESSAGE_MAP()
public:
    explicit CSelectProfileListCtrl(CSelectProfileDlg& dialog) : m_dialog(dialog) {}

    // The text of every item, in list order.
    std::vector<CString> Texts() const;
    // The selected item's text; empty with nothing selected.
    CString SelectedText() const;

private:
    void OnSelectionChange();

    CSelectProfileDlg& m_dialog;
};
