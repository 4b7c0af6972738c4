#include "framework/afx/CDialog.h"

#include "framework/afx/CWinApp.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_nIDTemplate(templateId), m_pParentWnd(parent)
{
}

HWND CDialog::ParentHandle(CWnd* parent) const
{
    if (parent)
        return parent->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd || m_nIDTemplate == 0)
        return -1;
    CWndCreationHook hook(this);
    return ::DialogBoxParamW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(m_nIDTemplate)), ParentHandle(m_pParentWnd),
                             &AfxDlgProc, 0);
}

INT_PTR CDialog::DoModalIndirect(const void* dialogTemplate, size_t size, CWnd* parent)
{
    if (m_hWnd || !dialogTemplate)
        return -1;
    m_pParentWnd = parent;
    CWndCreationHook hook(this);
    return ::DialogBoxFromTemplate(dialogTemplate, size, ParentHandle(parent), &AfxDlgProc, 0);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd)
        return FALSE;
    m_nIDTemplate = templateId;
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    CWndCreationHook hook(this);
    HWND dialog = ::CreateDialogParamW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(templateId)), ParentHandle(parent),
                                       &AfxDlgProc, 0);
    return dialog ? TRUE : FALSE;
}

BOOL CDialog::CreateIndirect(const void* dialogTemplate, size_t size, CWnd* parent)
{
    if (m_hWnd || !dialogTemplate)
        return FALSE;
    m_pParentWnd = parent;
    CWndCreationHook hook(this);
    HWND dialog = ::CreateDialogFromTemplate(dialogTemplate, size, ParentHandle(parent), &AfxDlgProc, 0);
    return dialog ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    Default();
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // A modal run offers the keys to the dialog itself; a modeless dialog
    // gets its Tab, arrow, Enter and Esc handling here.
    if (!msg || !m_hWnd || IsInModalLoop(m_hWnd))
        return FALSE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, FALSE); }
