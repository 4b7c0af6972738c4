#include "app/application/CUnicodeErrDlg.h"

#include "commonui/shell/HtmlHelp.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Window.h"

namespace {

constexpr UINT kDialog = 21577;
constexpr UINT kHelpButton = 21580;
constexpr int kIcon = 21581;
constexpr int kNameLabel = 21677;
constexpr int kName = 21678;
constexpr UINT kNameLabelText = 21679;
constexpr wchar_t kHelpFile[] = L"PixoryKeystone10.chm";
constexpr DWORD_PTR kHelpTopic = 115000;

}  // namespace

BEGIN_MESSAGE_MAP(CUnicodeErrDlg, CDialog)
    ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CUnicodeErrDlg::CUnicodeErrDlg(CWnd* parent) : CDialog(kDialog, parent) {}

BOOL CUnicodeErrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!fileName.empty()) {
        ::SetDlgItemTextW(m_hWnd, kNameLabel, LoadResourceString(kNameLabelText).c_str());
        const HWND name = ::GetDlgItem(m_hWnd, kName);
        ::SetWindowLongPtrW(name, GWL_STYLE, ::GetWindowLongPtrW(name, GWL_STYLE) | SS_PATHELLIPSIS);
        ::SetWindowTextW(name, fileName.c_str());
    }
    ::SendDlgItemMessageW(m_hWnd, kIcon, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_WARNING))), 0);
    ::MessageBeep(MB_ICONWARNING);
    return TRUE;
}

void CUnicodeErrDlg::OnHelpButton() { ::HtmlHelpW(m_hWnd, kHelpFile, HH_HELP_CONTEXT, kHelpTopic); }
