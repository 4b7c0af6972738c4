#include "framework/bcg/CBCGPProgressDlg.h"

#include "framework/comctl/Controls.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <string>

IMPLEMENT_DYNAMIC(CBCGPProgressDlg, CBCGPDialog)

BEGIN_MESSAGE_MAP(CBCGPProgressDlg, CBCGPDialog)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> ProgressTemplate(const CBCGPProgressDlgParams& p)
{
    DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 260, 70,
                            std::wstring(p.m_strCaption.GetString()), 8, L"MS Shell Dlg");
    constexpr DWORD label = WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFT;
    b.AddItem(label, 0, 7, 7, 246, 9, CBCGPProgressDlg::kMessageId, 0x82, L"", std::wstring(p.m_strMessage.GetString()));
    b.AddItem(label, 0, 7, 18, 246, 9, CBCGPProgressDlg::kMessage2Id, 0x82, L"", std::wstring(p.m_strMessage2.GetString()));
    b.AddItem(WS_CHILD | (p.m_bShowProgress ? WS_VISIBLE : 0) | WS_BORDER, 0, 7, 31, 212, 10, CBCGPProgressDlg::kProgressId,
              0, L"msctls_progress32", L"");
    b.AddItem(WS_CHILD | (p.m_bShowPercentage ? WS_VISIBLE : 0) | SS_NOPREFIX | SS_RIGHT, 0, 222, 32, 31, 9,
              CBCGPProgressDlg::kPercentId, 0x82, L"", L"");
    b.AddItem(WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 7, 45, 246, 1, CBCGPProgressDlg::kSeparatorId, 0x82, L"", L"");
    b.AddItem(WS_CHILD | (p.m_bShowCancel ? WS_VISIBLE : 0) | WS_TABSTOP | BS_PUSHBUTTON, 0, 203, 50, 50, 14, IDCANCEL,
              0x80, L"", L"Cancel");
    return b.Bytes();
}

} // namespace

CBCGPProgressDlg::CBCGPProgressDlg()
{
    EnableVisualManagerStyle();
}

CBCGPProgressDlg::~CBCGPProgressDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CBCGPProgressDlg::Create(const CBCGPProgressDlgParams& params, CWnd* parent)
{
    if (m_hWnd || params.m_nRangeMax < params.m_nRangeMin)
        return FALSE;
    m_Params = params;
    m_nPos = params.m_nRangeMin;
    m_bCancelled = FALSE;
    const std::vector<BYTE> bytes = ProgressTemplate(params);
    if (!CreateIndirect(bytes.data(), bytes.size(), parent))
        return FALSE;
    if (params.m_bDisableParentWnd && parent && parent->m_hWnd && ::IsWindowEnabled(parent->m_hWnd)) {
        ::EnableWindow(parent->m_hWnd, FALSE);
        m_hDisabledParent = parent->m_hWnd;
    }
    ::ShowWindow(m_hWnd, SW_SHOW);
    return TRUE;
}

BOOL CBCGPProgressDlg::DestroyWindow()
{
    // Only the parent this dialog disabled is enabled again.
    if (m_hDisabledParent && ::IsWindow(m_hDisabledParent))
        ::EnableWindow(m_hDisabledParent, TRUE);
    m_hDisabledParent = nullptr;
    return CBCGPDialog::DestroyWindow();
}

BOOL CBCGPProgressDlg::OnInitDialog()
{
    CBCGPDialog::OnInitDialog();
    SendDlgItemMessageW(m_hWnd, kProgressId, PBM_SETRANGE32, static_cast<WPARAM>(m_Params.m_nRangeMin),
                        static_cast<LPARAM>(m_Params.m_nRangeMax));
    SendDlgItemMessageW(m_hWnd, kProgressId, PBM_SETPOS, static_cast<WPARAM>(m_nPos), 0);
    UpdatePercentText(m_nPos);
    return TRUE;
}

void CBCGPProgressDlg::OnCancel()
{
    // The owner ends the dialog; cancelling only marks it.
    m_bCancelled = TRUE;
}

BOOL CBCGPProgressDlg::PumpMessages()
{
    const HWND self = m_hWnd;
    MSG msg;
    while (::IsWindow(self) && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        if (!IsDialogMessageW(self, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return ::IsWindow(self);
}

BOOL CBCGPProgressDlg::CheckCancelButton()
{
    PumpMessages();
    return m_bCancelled;
}

void CBCGPProgressDlg::SetPos(int position)
{
    const HWND self = m_hWnd;
    if (!PumpMessages() || !::IsWindow(self))
        return;
    m_nPos = std::clamp(position, m_Params.m_nRangeMin, m_Params.m_nRangeMax);
    SendDlgItemMessageW(m_hWnd, kProgressId, PBM_SETPOS, static_cast<WPARAM>(m_nPos), 0);
    UpdatePercentText(m_nPos);
}

void CBCGPProgressDlg::StepIt()
{
    const long long next = static_cast<long long>(m_nPos) + m_Params.m_nStep;
    // Past the end the bar starts over, as a stepping bar does.
    SetPos(next > m_Params.m_nRangeMax ? m_Params.m_nRangeMin : static_cast<int>(next));
}

void CBCGPProgressDlg::SetMessage(LPCWSTR text)
{
    m_Params.m_strMessage = text ? text : L"";
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, kMessageId, m_Params.m_strMessage);
}

void CBCGPProgressDlg::SetMessage2(LPCWSTR text)
{
    m_Params.m_strMessage2 = text ? text : L"";
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, kMessage2Id, m_Params.m_strMessage2);
}

void CBCGPProgressDlg::UpdatePercentText(int position)
{
    if (!m_hWnd || !m_Params.m_bShowPercentage)
        return;
    const long long span = static_cast<long long>(m_Params.m_nRangeMax) - m_Params.m_nRangeMin;
    const int percent = span > 0 ? static_cast<int>((position - m_Params.m_nRangeMin) * 100.0 / span + 0.5) : 0;
    const std::wstring text = std::to_wstring(percent) + L"%";
    ::SetDlgItemTextW(m_hWnd, kPercentId, text.c_str());
}
