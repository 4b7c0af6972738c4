#include "framework/bcg/CBCGPMessageBox.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBoxTemplate.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

IMPLEMENT_DYNAMIC(CBCGPMessageBox, CBCGPDialog)

BEGIN_MESSAGE_MAP(CBCGPMessageBox, CBCGPDialog)
END_MESSAGE_MAP()

namespace {

// A text given directly or as a string-resource number.
std::wstring TextOf(HINSTANCE module, LPCWSTR text)
{
    if (!text)
        return {};
    if (!IS_INTRESOURCE(text))
        return text;
    wchar_t buffer[1024] = {};
    LoadStringW(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, 1024);
    return buffer;
}

} // namespace

BCGP_MSGBOXPARAMS::BCGP_MSGBOXPARAMS() : MSGBOXPARAMSW{}
{
    cbSize = sizeof(BCGP_MSGBOXPARAMS);
}

CBCGPMessageBox::CBCGPMessageBox(const BCGP_MSGBOXPARAMS* params) : m_params(params)
{
    EnableVisualManagerStyle();
}

INT_PTR CBCGPMessageBox::DoModal()
{
    if (!m_params || m_params->cbSize != sizeof(BCGP_MSGBOXPARAMS))
        return -1;
    const BCGP_MSGBOXPARAMS& p = *m_params;
    MessageBoxLayout layout;
    layout.text = TextOf(p.hInstance, p.lpszText);
    layout.caption = p.lpszCaption ? TextOf(p.hInstance, p.lpszCaption) : L"Error";
    layout.heading = TextOf(p.hInstance, p.lpszHeading);
    layout.type = p.dwStyle;
    m_icon = MessageBoxIconOf(p.dwStyle);
    if (!m_icon)
        m_icon = LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION));
    layout.icon = m_icon;
    // The check box needs both its text and a cell for the answer.
    m_checkShown = p.bShowCheckBox && p.lpszCheckBoxText && p.pnCheckBoxResult;
    if (m_checkShown)
        layout.checkText = TextOf(p.hInstance, p.lpszCheckBoxText);
    layout.messageMargins = m_rectMessageMargins;
    layout.buttonMargins = m_rectButtonMargins;
    const MessageBoxTemplate box = BuildMessageBoxTemplate(layout);
    m_hasCancel = box.hasCancel;
    m_okOnly = box.okOnly;
    HWND owner = p.hwndOwner ? p.hwndOwner : ::GetActiveWindow();
    return DoModalIndirect(box.bytes.data(), box.bytes.size(), owner ? CWnd::FromHandle(owner) : nullptr);
}

BOOL CBCGPMessageBox::OnInitDialog()
{
    CBCGPDialog::OnInitDialog();
    if (m_icon)
        SendDlgItemMessageW(m_hWnd, kMessageBoxIconId, STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
    if (m_checkShown && m_params->bIsChecked)
        SendDlgItemMessageW(m_hWnd, kMessageBoxCheckId, BM_SETCHECK, BST_CHECKED, 0);
    const LRESULT def = ::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0);
    if (HWND b = ::GetDlgItem(m_hWnd, LOWORD(static_cast<DWORD_PTR>(def))))
        ::SetFocus(b);
    return FALSE;
}

BOOL CBCGPMessageBox::OnCommand(WPARAM wParam, LPARAM)
{
    int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || id == kMessageBoxCheckId)
        return id == kMessageBoxCheckId;
    if (id == IDCANCEL && !m_hasCancel) {
        // Esc or the close box: only a box with OK alone takes them as OK.
        if (!m_okOnly)
            return TRUE;
        id = IDOK;
    }
    if (m_checkShown) {
        const bool checked = ::SendDlgItemMessageW(m_hWnd, kMessageBoxCheckId, BM_GETCHECK, 0, 0) == BST_CHECKED;
        *m_params->pnCheckBoxResult = checked ? id : 0;
    }
    EndDialog(id);
    return TRUE;
}

int BCGPMessageBox(const BCGP_MSGBOXPARAMS* params)
{
    CBCGPMessageBox box(params);
    return static_cast<int>(box.DoModal());
}
