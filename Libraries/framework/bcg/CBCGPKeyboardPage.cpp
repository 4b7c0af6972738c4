#include "framework/bcg/CBCGPKeyboardPage.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPCustomizePageTemplate.h"
#include "framework/bcg/CBCGPKeyHelper.h"
#include "framework/bcg/CBCGPKeyboardManager.h"
#include "framework/bcg/CBCGPToolbarCustomize.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBCGPKeyboardPage, CBCGPPropertyPage)

BEGIN_MESSAGE_MAP(CBCGPKeyboardPage, CBCGPPropertyPage)
    ON_CONTROL(LBN_SELCHANGE, IDC_KEY_CATEGORIES, OnCategoryChange)
    ON_CONTROL(LBN_SELCHANGE, IDC_KEY_COMMANDS, OnCommandChange)
    ON_BN_CLICKED(IDC_REMOVE_KEY, OnRemoveKey)
    ON_BN_CLICKED(IDC_RESET_KEYS, OnResetKeys)
END_MESSAGE_MAP()

namespace {

std::vector<BYTE> KeyboardTemplate()
{
    CBCGPCustomizePageTemplate page(L"Keyboard");
    page.AddLabel(7, 7, 80, L"Categories:");
    page.AddList(CBCGPKeyboardPage::IDC_KEY_CATEGORIES, 7, 18, 80, 125);
    page.AddLabel(93, 7, 110, L"Commands:");
    page.AddList(CBCGPKeyboardPage::IDC_KEY_COMMANDS, 93, 18, 110, 125);
    page.AddLabel(209, 7, 84, L"Current keys:");
    page.AddList(CBCGPKeyboardPage::IDC_CURRENT_KEYS, 209, 18, 84, 70);
    page.AddButton(CBCGPKeyboardPage::IDC_REMOVE_KEY, 209, 94, 84, L"Remove");
    page.AddButton(CBCGPKeyboardPage::IDC_RESET_KEYS, 209, 112, 84, L"Reset All");
    return page.Bytes();
}

int Selection(HWND list) { return static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0)); }

// A shortcut as a list item's data: its flags and its key.
LPARAM Packed(const ACCEL& accel) { return static_cast<LPARAM>(accel.fVirt) | (static_cast<LPARAM>(accel.key) << 8); }

} // namespace

CBCGPKeyboardPage::CBCGPKeyboardPage(CBCGPToolbarCustomize* sheet, CFrameWnd* frame)
    : CBCGPPropertyPage(KeyboardTemplate()), m_pSheet(sheet), m_pFrame(frame)
{
}

BOOL CBCGPKeyboardPage::OnInitDialog()
{
    CBCGPPropertyPage::OnInitDialog();
    m_pSheet->FillCategoryList(::GetDlgItem(m_hWnd, IDC_KEY_CATEGORIES));
    OnCategoryChange();
    return TRUE;
}

void CBCGPKeyboardPage::OnCategoryChange()
{
    const int category = Selection(::GetDlgItem(m_hWnd, IDC_KEY_CATEGORIES));
    m_pSheet->FillCommandList(::GetDlgItem(m_hWnd, IDC_KEY_COMMANDS), category);
    OnCommandChange();
}

UINT CBCGPKeyboardPage::ChosenCommand() const
{
    const CBCGPToolbarButton* command =
        m_pSheet->GetChosenCommand(::GetDlgItem(m_hWnd, IDC_KEY_CATEGORIES), ::GetDlgItem(m_hWnd, IDC_KEY_COMMANDS));
    return command ? command->m_nID : 0;
}

void CBCGPKeyboardPage::OnCommandChange()
{
    HWND keys = ::GetDlgItem(m_hWnd, IDC_CURRENT_KEYS);
    ::SendMessageW(keys, LB_RESETCONTENT, 0, 0);
    CBCGPKeyboardManager* manager = GetKeyboardManager();
    const UINT command = ChosenCommand();
    if (!manager || command == 0)
        return;
    for (const ACCEL& accel : manager->GetAccelerators(m_pFrame)) {
        if (accel.cmd != command)
            continue;
        const CString text = CBCGPKeyHelper::Format(accel);
        const auto index = ::SendMessageW(keys, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        ::SendMessageW(keys, LB_SETITEMDATA, static_cast<WPARAM>(index), Packed(accel));
    }
    ::SendMessageW(keys, LB_SETCURSEL, 0, 0);
}

void CBCGPKeyboardPage::OnRemoveKey()
{
    CBCGPKeyboardManager* manager = GetKeyboardManager();
    HWND keys = ::GetDlgItem(m_hWnd, IDC_CURRENT_KEYS);
    const int chosen = Selection(keys);
    const UINT command = ChosenCommand();
    if (!manager || chosen < 0 || command == 0)
        return;
    const LPARAM key = ::SendMessageW(keys, LB_GETITEMDATA, static_cast<WPARAM>(chosen), 0);
    std::vector<ACCEL> table = manager->GetAccelerators(m_pFrame);
    std::erase_if(table, [&](const ACCEL& a) { return a.cmd == command && Packed(a) == key; });
    manager->UpdateAcellTable(table.data(), static_cast<int>(table.size()), m_pFrame);
    OnCommandChange();
}

void CBCGPKeyboardPage::OnResetKeys()
{
    if (CBCGPKeyboardManager* manager = GetKeyboardManager())
        manager->ResetAll();
    OnCommandChange();
}
