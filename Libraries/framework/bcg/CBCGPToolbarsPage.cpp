#include "framework/bcg/CBCGPToolbarsPage.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPCustomizePageTemplate.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/comctl/Controls.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPToolbarsPage, CBCGPPropertyPage)

BEGIN_MESSAGE_MAP(CBCGPToolbarsPage, CBCGPPropertyPage)
    ON_BN_CLICKED(IDC_RESET, OnResetToolbar)
    ON_BN_CLICKED(IDC_RESET_ALL, OnResetAllToolbars)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> ToolbarsTemplate()
{
    CBCGPCustomizePageTemplate page(L"Toolbars");
    page.AddLabel(7, 7, 200, L"Toolbars:");
    page.AddList(CBCGPToolbarsPage::IDC_TOOLBARS, 7, 18, 200, 125);
    page.AddButton(CBCGPToolbarsPage::IDC_RESET, 213, 18, 80, L"Reset");
    page.AddButton(CBCGPToolbarsPage::IDC_RESET_ALL, 213, 36, 80, L"Reset All");
    return page.Bytes();
}

bool StillExists(CBCGPToolBar* bar)
{
    const auto& all = CBCGPToolBar::GetAllToolbars();
    return bar && std::find(all.begin(), all.end(), bar) != all.end() && bar->m_hWnd;
}

} // namespace

CBCGPToolbarsPage::CBCGPToolbarsPage(CFrameWnd* frame) : CBCGPPropertyPage(ToolbarsTemplate()), m_pFrame(frame) {}

std::vector<CBCGPToolBar*> CBCGPToolbarsPage::GetFrameToolbars() const
{
    std::vector<CBCGPToolBar*> bars;
    for (CBCGPToolBar* bar : CBCGPToolBar::GetAllToolbars())
        if (bar->m_hWnd && !dynamic_cast<CBCGPMenuBar*>(bar) && (!m_pFrame || bar->GetParentFrame() == m_pFrame))
            bars.push_back(bar);
    return bars;
}

CString CBCGPToolbarsPage::ToolbarName(CBCGPToolBar* bar)
{
    CString name = bar->GetWindowTextString();
    name.Trim();
    if (name.IsEmpty())
        name.Format(L"Toolbar %d", bar->GetDlgCtrlID());
    return name;
}

BOOL CBCGPToolbarsPage::OnInitDialog()
{
    CBCGPPropertyPage::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_TOOLBARS);
    for (CBCGPToolBar* bar : GetFrameToolbars()) {
        const CString name = ToolbarName(bar);
        const auto index = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bar));
    }
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    return TRUE;
}

CBCGPToolBar* CBCGPToolbarsPage::GetSelectedToolbar() const
{
    if (!m_hWnd) {
        const std::vector<CBCGPToolBar*> bars = GetFrameToolbars();
        return bars.empty() ? nullptr : bars.front();
    }
    HWND list = ::GetDlgItem(m_hWnd, IDC_TOOLBARS);
    const LRESULT index = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return nullptr;
    auto* bar = reinterpret_cast<CBCGPToolBar*>(::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // The bar may have gone since the list was made.
    return StillExists(bar) ? bar : nullptr;
}

BOOL CBCGPToolbarsPage::RestoreSelectedToolbar()
{
    CBCGPToolBar* bar = GetSelectedToolbar();
    return bar ? bar->RestoreOriginalState() : FALSE;
}

int CBCGPToolbarsPage::RestoreAllToolbars()
{
    int restored = 0;
    for (CBCGPToolBar* bar : GetFrameToolbars())
        restored += bar->RestoreOriginalState() ? 1 : 0;
    return restored;
}

void CBCGPToolbarsPage::OnResetToolbar()
{
    CBCGPToolBar* bar = GetSelectedToolbar();
    if (!bar)
        return;
    CString text;
    text.Format(L"Are you sure you want to reset the changes made to the '%s' toolbar?", ToolbarName(bar).GetString());
    if (::MessageBoxW(m_hWnd, text, L"Customize", MB_YESNO | MB_ICONQUESTION) == IDYES)
        RestoreSelectedToolbar();
}

void CBCGPToolbarsPage::OnResetAllToolbars()
{
    if (::MessageBoxW(m_hWnd, L"Are you sure you want to reset the changes made to all toolbars?", L"Customize",
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        RestoreAllToolbars();
}
