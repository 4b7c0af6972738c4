#include "app/profiles/CSelectProfileDlg.h"

#include "app/profiles/CAddProfileDlg.h"
#include "app/profiles/WorkspaceProfileKeys.h"
#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "commonui/dpi/CDpiScale.h"
#include "commonui/shell/HtmlHelp.h"
#include "framework/comctl/Controls.h"
#include "framework/win/Messages.h"
#include "platform/LastError.h"

#include <memory>

namespace {

constexpr UINT kOkCaptionId = 11008;
constexpr DWORD_PTR kHelpTopic = 450;
constexpr WPARAM kDeleteKey = 0x2E;
constexpr UINT kListSetItemHeight = 0x01A0;

// The workspace key, created when it is missing; null when it cannot be had.
HKEY OpenWorkspaceKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, WorkspaceKeyPath(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

std::vector<CString> SubKeyNames(HKEY key)
{
    std::vector<CString> names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD chars = 256;
        if (RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name);
    }
    return names;
}

CString ReadLastWorkspaceName()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, product::kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    RegCloseKey(key);
    CRegistryKey product;
    product.Open(HKEY_CURRENT_USER, product::kProductKey);
    std::unique_ptr<wchar_t[]> text(product.ReadString(kLastWorkspaceValue));
    return text ? CString(text.get()) : CString();
}

void WriteLastWorkspaceName(const CString& name)
{
    CRegistryKey product;
    product.Open(HKEY_CURRENT_USER, product::kProductKey);
    product.WriteString(kLastWorkspaceValue, name);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectProfileDlg, CBCGPDialog)
    ON_BN_CLICKED(kAddId, OnAdd)
    ON_BN_CLICKED(kRenameId, OnRename)
    ON_BN_CLICKED(kDeleteId, OnDelete)
    ON_BN_CLICKED(kHelpId, OnHelp)
END_MESSAGE_MAP()

CSelectProfileDlg::CSelectProfileDlg(CWnd* parent) : CBCGPDialog(kTemplateId, parent) {}

BOOL CSelectProfileDlg::OnInitDialog()
{
    CBCGPDialog::OnInitDialog();
    m_list.SubclassDlgItem(kListId, this);

    const CString defaultKey = DefaultProfileKeyName();
    const CString defaultDisplay = DefaultProfileDisplayName();
    CString last = ReadLastWorkspaceName();
    if (!last.IsEmpty() && last.CompareNoCase(defaultKey) == 0)
        last = defaultDisplay;

    bool hasDefault = false;
    if (HKEY workspace = OpenWorkspaceKey()) {
        const CString working = WorkingLayoutKeyName();
        for (const CString& name : SubKeyNames(workspace)) {
            if (name.CompareNoCase(working) == 0)
                continue;
            if (name.CompareNoCase(defaultKey) == 0) {
                hasDefault = true;
                continue;
            }
            m_list.AddString(name);
            m_profileNames.push_back(name);
        }
        RegCloseKey(workspace);
    }
    if (hasDefault) {
        m_list.InsertString(0, defaultDisplay);
        m_profileNames.push_back(defaultDisplay);
    }
    const int lastIndex = last.IsEmpty() ? -1 : m_list.FindStringExact(-1, last);
    m_list.SetCurSel(lastIndex >= 0 ? lastIndex : 0);

    CString okCaption;
    if (okCaption.LoadString(kOkCaptionId))
        SetDlgItemText(IDOK, okCaption);
    m_list.SendMessage(kListSetItemHeight, 0, CDpiScale::Screen().ScaleY(20));
    UpdateButtons();
    return TRUE;
}

void CSelectProfileDlg::EnableControl(UINT id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

void CSelectProfileDlg::UpdateButtons()
{
    const bool selected = m_list.GetCurSel() >= 0;
    const CString text = m_list.SelectedText();
    const bool editable = selected && !text.IsEmpty() && text.CompareNoCase(DefaultProfileDisplayName()) != 0;
    EnableControl(IDOK, selected);
    EnableControl(kRenameId, editable);
    EnableControl(kDeleteId, editable);
}

BOOL CSelectProfileDlg::IsExistingProfile() const
{
    if (m_strName.IsEmpty())
        return FALSE;
    if (m_strName.CompareNoCase(DefaultProfileKeyName()) == 0)
        return TRUE;
    for (const CString& name : m_profileNames)
        if (m_strName.CompareNoCase(name) == 0)
            return TRUE;
    return FALSE;
}

INT_PTR CSelectProfileDlg::RunNameDialog(CAddProfileDlg& dialog) { return dialog.DoModal(); }

void CSelectProfileDlg::OnAdd()
{
    CAddProfileDlg dialog(CString(), m_list.Texts(), this);
    if (RunNameDialog(dialog) != IDOK) {
        UpdateButtons();
        return;
    }
    m_list.SetCurSel(m_list.AddString(dialog.m_strName));
    OnOK();
}

void CSelectProfileDlg::OnRename()
{
    const int index = m_list.GetCurSel();
    if (index < 0)
        return;
    const CString oldName = m_list.SelectedText();
    CAddProfileDlg dialog(oldName, m_list.Texts(), this);
    if (RunNameDialog(dialog) != IDOK)
        return;
    const CString newName = dialog.m_strName;
    if (oldName.IsEmpty() || newName.IsEmpty() || oldName.CompareNoCase(newName) == 0)
        return;
    for (CString& name : m_profileNames)
        if (name.CompareNoCase(oldName) == 0) {
            name = newName;
            break;
        }
    m_list.DeleteString(index);
    m_list.InsertString(index, newName);
    m_list.SetCurSel(index);

    HKEY workspace = OpenWorkspaceKey();
    if (!workspace)
        return;
    HKEY target = nullptr, source = nullptr;
    if (RegCreateKeyExW(workspace, newName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                        &target, nullptr) == ERROR_SUCCESS) {
        if (RegOpenKeyExW(workspace, oldName, 0, KEY_READ, &source) == ERROR_SUCCESS) {
            const LONG copied = CopyWorkspaceKeyTree(source, target);
            RegCloseKey(source);
            // The old layout goes only once its copy is whole.
            if (copied == ERROR_SUCCESS)
                RegDeleteTreeW(workspace, oldName);
        }
        RegCloseKey(target);
    }
    RegCloseKey(workspace);
}

void CSelectProfileDlg::OnDelete()
{
    const int index = m_list.GetCurSel();
    if (index < 0)
        return;
    const CString name = m_list.SelectedText();
    const CString defaultDisplay = DefaultProfileDisplayName();
    if (!defaultDisplay.IsEmpty() && name.CompareNoCase(defaultDisplay) == 0)
        return;
    if (!name.IsEmpty())
        for (auto it = m_profileNames.begin(); it != m_profileNames.end(); ++it)
            if (it->CompareNoCase(name) == 0) {
                m_profileNames.erase(it);
                break;
            }
    HKEY workspace = OpenWorkspaceKey();
    if (!workspace)
        return;
    const LONG deleted = RegDeleteTreeW(workspace, name);
    RegCloseKey(workspace);
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
        return;
    m_list.DeleteString(index);
    const int count = m_list.GetCount();
    if (count > 0)
        m_list.SetCurSel(index < count ? index : count - 1);
    UpdateButtons();
}

void CSelectProfileDlg::OnHelp() { HtmlHelpW(m_hWnd, product::kHelpFile, HH_HELP_CONTEXT, kHelpTopic); }

void CSelectProfileDlg::OnOK()
{
    m_strName.Empty();
    if (m_list.GetCurSel() >= 0) {
        m_strName = m_list.SelectedText();
        if (m_strName.CompareNoCase(DefaultProfileDisplayName()) == 0)
            m_strName = DefaultProfileKeyName();
        WriteLastWorkspaceName(m_strName);
    }
    EndDialog(IDOK);
}

BOOL CSelectProfileDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == kDeleteKey && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        OnDelete();
        return TRUE;
    }
    return CBCGPDialog::PreTranslateMessage(msg);
}
