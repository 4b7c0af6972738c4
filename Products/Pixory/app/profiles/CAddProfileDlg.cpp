#include "app/profiles/CAddProfileDlg.h"

#include "app/profiles/WorkspaceProfileKeys.h"
#include "app/shell/FileNameChecks.h"
#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "framework/afx/AfxResources.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"

namespace {

constexpr UINT kEmptyNameText = 154;
constexpr UINT kNameTakenText = 158;
constexpr UINT kInvalidNameText = 2992;
constexpr UINT kProfilesCaption = 647;

}  // namespace

BEGIN_MESSAGE_MAP(CAddProfileDlg, CBCGPDialog)
END_MESSAGE_MAP()

CAddProfileDlg::CAddProfileDlg(const CString& name, std::vector<CString> namesToRefuse, CWnd* parent)
    : CBCGPDialog(kTemplateId, parent), m_strName(name), m_namesToRefuse(std::move(namesToRefuse))
{
}

BOOL CAddProfileDlg::OnInitDialog()
{
    CBCGPDialog::OnInitDialog();
    SetDlgItemText(kNameEditId, m_strName);
    SendDlgItemMessageW(m_hWnd, kNameEditId, EM_LIMITTEXT, kMaxProfileNameChars, 0);
    SendDlgItemMessageW(m_hWnd, kNameEditId, EM_SETSEL, 0, -1);
    return TRUE;
}

UINT CAddProfileDlg::RefusalFor(const CString& name) const
{
    if (name.IsEmpty())
        return kEmptyNameText;
    // The reserved names are refused whatever is listed: a profile of the
    // working layout's name would be hidden, one of the default's name
    // would take the default's place.
    if (name.CompareNoCase(WorkingLayoutKeyName()) == 0 || name.CompareNoCase(DefaultProfileKeyName()) == 0)
        return kNameTakenText;
    for (const CString& taken : m_namesToRefuse)
        if (name.CompareNoCase(taken) == 0)
            return kNameTakenText;
    if (FileNameProblem(name.GetString()) != 0)
        return kInvalidNameText;
    return 0;
}

void CAddProfileDlg::OnOK()
{
    CString name;
    GetDlgItemText(kNameEditId, name);
    const UINT refusal = RefusalFor(name);
    if (refusal == kEmptyNameText) {
        MessageBoxFromResource(AfxGetResourceHandle(), m_hWnd, refusal, nullptr, MB_OK | MB_ICONWARNING);
        return;
    }
    if (refusal) {
        MessageBoxFromResources(AfxGetResourceHandle(), m_hWnd, refusal, kProfilesCaption, MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(kNameEditId)) {
            GotoDlgCtrl(edit);
            SendDlgItemMessageW(m_hWnd, kNameEditId, EM_SETSEL, 0, -1);
        }
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}
