#include "app/profiles/CSelectProfileListCtrl.h"

#include "app/profiles/CSelectProfileDlg.h"
#include "framework/comctl/Controls.h"

BEGIN_MESSAGE_MAP(CSelectProfileListCtrl, CBCGPListBox)
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelectionChange)
END_MESSAGE_MAP()

std::vector<CString> CSelectProfileListCtrl::Texts() const
{
    std::vector<CString> texts;
    for (int i = 0; i < GetCount(); ++i) {
        CString text;
        GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

CString CSelectProfileListCtrl::SelectedText() const
{
    CString text;
    if (GetCurSel() >= 0)
        GetText(GetCurSel(), text);
    return text;
}

void CSelectProfileListCtrl::OnSelectionChange() { m_dialog.UpdateButtons(); }
