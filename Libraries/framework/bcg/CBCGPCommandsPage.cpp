#include "framework/bcg/CBCGPCommandsPage.h"

#include "framework/bcg/CBCGPCustomizePageTemplate.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/bcg/CBCGPToolbarCustomize.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CBCGPCommandsPage, CBCGPPropertyPage)

BEGIN_MESSAGE_MAP(CBCGPCommandsPage, CBCGPPropertyPage)
    ON_CONTROL(LBN_SELCHANGE, IDC_CATEGORIES, OnCategoryChange)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> CommandsTemplate()
{
    CBCGPCustomizePageTemplate page(L"Commands");
    page.AddLabel(7, 7, 90, L"Categories:");
    page.AddList(CBCGPCommandsPage::IDC_CATEGORIES, 7, 18, 90, 125);
    page.AddLabel(103, 7, 120, L"Commands:");
    page.AddList(CBCGPCommandsPage::IDC_COMMANDS, 103, 18, 120, 125);
    page.AddButton(CBCGPCommandsPage::IDC_ADD, 229, 18, 64, L"Add");
    page.AddButton(CBCGPCommandsPage::IDC_REMOVE, 229, 36, 64, L"Remove");
    return page.Bytes();
}

} // namespace

CBCGPCommandsPage::CBCGPCommandsPage(CBCGPToolbarCustomize* sheet)
    : CBCGPPropertyPage(CommandsTemplate()), m_pSheet(sheet)
{
}

BOOL CBCGPCommandsPage::OnInitDialog()
{
    CBCGPPropertyPage::OnInitDialog();
    m_pSheet->FillCategoryList(::GetDlgItem(m_hWnd, IDC_CATEGORIES));
    OnCategoryChange();
    return TRUE;
}

void CBCGPCommandsPage::OnCategoryChange()
{
    const auto category =
        static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, IDC_CATEGORIES), LB_GETCURSEL, 0, 0));
    m_pSheet->FillCommandList(::GetDlgItem(m_hWnd, IDC_COMMANDS), category);
}

const CBCGPToolbarButton* CBCGPCommandsPage::GetChosenCommand() const
{
    if (!m_hWnd)
        return nullptr;
    return m_pSheet->GetChosenCommand(::GetDlgItem(m_hWnd, IDC_CATEGORIES), ::GetDlgItem(m_hWnd, IDC_COMMANDS));
}

void CBCGPCommandsPage::OnAdd()
{
    const CBCGPToolbarButton* command = GetChosenCommand();
    if (!command)
        return;
    CBCGPToolBar* bar = CBCGPToolBar::GetSelectedBar();
    int at = bar ? bar->GetSelectedButton() + 1 : -1;
    if (!bar || bar->GetSelectedButton() < 0) {
        bar = m_pSheet->GetChosenToolbar();
        at = -1;
    }
    if (bar)
        bar->InsertButton(*command, at);
}

void CBCGPCommandsPage::OnRemove()
{
    if (CBCGPToolBar* bar = CBCGPToolBar::GetSelectedBar())
        bar->RemoveButton(bar->GetSelectedButton());
}

BOOL CBCGPCommandsPage::PreTranslateMessage(MSG* msg)
{
    if (!msg || !m_hWnd || msg->hwnd != ::GetDlgItem(m_hWnd, IDC_COMMANDS))
        return CBCGPPropertyPage::PreTranslateMessage(msg);
    const POINT at{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    switch (msg->message) {
    case WM_LBUTTONDOWN:
        // The list chooses the command as usual; a drag may follow.
        m_bPressed = true;
        m_bDragging = false;
        m_ptPressed = at;
        return FALSE;
    case WM_MOUSEMOVE: {
        constexpr LONG kDragDistance = 4;
        if (m_bPressed && (std::abs(at.x - m_ptPressed.x) > kDragDistance || std::abs(at.y - m_ptPressed.y) > kDragDistance))
            m_bDragging = true;
        return FALSE;
    }
    case WM_LBUTTONUP: {
        const bool dropped = m_bDragging;
        m_bPressed = m_bDragging = false;
        const CBCGPToolbarButton* command = GetChosenCommand();
        if (!dropped || !command)
            return FALSE;
        if (::GetCapture() == msg->hwnd)
            ::ReleaseCapture();
        POINT screen = at;
        ::ClientToScreen(msg->hwnd, &screen);
        CBCGPToolBar::DropButton(*command, screen);
        return TRUE;
    }
    default:
        return CBCGPPropertyPage::PreTranslateMessage(msg);
    }
}
