#include "framework/bcg/CBCGPToolbarCustomize.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/bcg/CBCGPCommandsPage.h"
#include "framework/bcg/CBCGPKeyboardManager.h"
#include "framework/bcg/CBCGPContextMenuManager.h"
#include "framework/bcg/CBCGPKeyboardPage.h"
#include "framework/bcg/CBCGPMenuPage.h"
#include "framework/bcg/CBCGPOptionsPage.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/bcg/CBCGPToolbarsPage.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPToolbarCustomize, CBCGPPropertySheet)

BEGIN_MESSAGE_MAP(CBCGPToolbarCustomize, CBCGPPropertySheet)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The item's text without its shortcut and mnemonic marks.
CString CommandName(const wchar_t* text)
{
    std::wstring name = text;
    if (const size_t tab = name.find(L'\t'); tab != std::wstring::npos)
        name.resize(tab);
    std::erase(name, L'&');
    return name.c_str();
}

} // namespace

CBCGPToolbarCustomize::CBCGPToolbarCustomize(CFrameWnd* frame, BOOL autoSetFromMenus, UINT flags)
    : CBCGPPropertySheet(L"Customize", frame), m_pFrame(frame), m_nFlags(flags)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_pCommandsPage = new CBCGPCommandsPage(this);
    m_pToolbarsPage = new CBCGPToolbarsPage(frame);
    m_pOptionsPage = new CBCGPOptionsPage(FrameHasMenuBar());
    AddPage(m_pCommandsPage);
    AddPage(m_pToolbarsPage);
    if (GetKeyboardManager() && frame && frame->m_hAccelTable) {
        m_pKeyboardPage = new CBCGPKeyboardPage(this, frame);
        AddPage(m_pKeyboardPage);
    }
    if (GetContextMenuManager() || FrameHasMenuBar()) {
        m_pMenuPage = new CBCGPMenuPage(frame);
        AddPage(m_pMenuPage);
    }
    AddPage(m_pOptionsPage);
    if (!autoSetFromMenus || !frame)
        return;
    CBCGPMenuBar* menuBar = CBCGPMenuBar::FindFrameMenuBar(frame);
    HMENU menu = menuBar ? menuBar->GetMenu() : nullptr;
    if (!menu)
        return;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        if (HMENU sub = ::GetSubMenu(menu, i))
            AddMenuCommands(sub, CommandName(text));
    }
}

CBCGPToolbarCustomize::~CBCGPToolbarCustomize()
{
    delete m_pCommandsPage;
    delete m_pToolbarsPage;
    delete m_pKeyboardPage;
    delete m_pMenuPage;
    delete m_pOptionsPage;
}

BOOL CBCGPToolbarCustomize::FrameHasMenuBar() const
{
    return m_pFrame && CBCGPMenuBar::FindFrameMenuBar(m_pFrame) ? TRUE : FALSE;
}

CBCGPToolbarCustomize::Category& CBCGPToolbarCustomize::CategoryNamed(LPCWSTR name)
{
    for (Category& category : m_categories)
        if (category.name == name)
            return category;
    m_categories.push_back(Category{name ? name : L"", {}});
    return m_categories.back();
}

void CBCGPToolbarCustomize::AddButton(LPCWSTR category, const CBCGPToolbarButton& button)
{
    const CRuntimeClass* cls = button.GetRuntimeClass();
    std::unique_ptr<CObject> object(cls ? cls->CreateObject() : nullptr);
    auto* copy = dynamic_cast<CBCGPToolbarButton*>(object.get());
    if (!copy)
        return;
    object.release();
    copy->CopyFrom(button);
    CategoryNamed(category).buttons.emplace_back(copy);
}

BOOL CBCGPToolbarCustomize::AddMenuCommands(HMENU menu, LPCWSTR category)
{
    if (!menu || !::IsMenu(menu))
        return FALSE;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            AddMenuCommands(sub, category);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue; // a separator
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        CBCGPToolbarButton button(id, -1, CommandName(text));
        button.m_bText = TRUE;
        AddButton(category, button);
    }
    return TRUE;
}

int CBCGPToolbarCustomize::RemoveButton(UINT id)
{
    int removed = 0;
    for (Category& category : m_categories)
        removed += static_cast<int>(std::erase_if(category.buttons, [id](const auto& b) { return b->m_nID == id; }));
    return removed;
}

CString CBCGPToolbarCustomize::GetCategoryName(int category) const
{
    return category >= 0 && category < GetCategoryCount() ? m_categories[static_cast<size_t>(category)].name
                                                           : CString();
}

const CBCGPToolbarButton* CBCGPToolbarCustomize::GetCommand(int category, int command) const
{
    if (command < 0 || command >= GetCommandCount(category))
        return nullptr;
    return m_categories[static_cast<size_t>(category)].buttons[static_cast<size_t>(command)].get();
}

void CBCGPToolbarCustomize::FillCategoryList(HWND list) const
{
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const Category& category : m_categories)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name.GetString()));
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
}

void CBCGPToolbarCustomize::FillCommandList(HWND list, int category) const
{
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < GetCommandCount(category); ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetCommand(category, i)->m_strText.GetString()));
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
}

const CBCGPToolbarButton* CBCGPToolbarCustomize::GetChosenCommand(HWND categoryList, HWND commandList) const
{
    const auto category = static_cast<int>(::SendMessageW(categoryList, LB_GETCURSEL, 0, 0));
    const auto command = static_cast<int>(::SendMessageW(commandList, LB_GETCURSEL, 0, 0));
    return GetCommand(category, command);
}

CBCGPToolBar* CBCGPToolbarCustomize::GetChosenToolbar() const
{
    return m_pToolbarsPage ? m_pToolbarsPage->GetSelectedToolbar() : nullptr;
}

int CBCGPToolbarCustomize::GetCommandCount(int category) const
{
    return category >= 0 && category < GetCategoryCount()
               ? static_cast<int>(m_categories[static_cast<size_t>(category)].buttons.size())
               : 0;
}

BOOL CBCGPToolbarCustomize::Create()
{
    return CBCGPPropertySheet::Create(m_pFrame);
}

BOOL CBCGPToolbarCustomize::OnInitDialog()
{
    CBCGPPropertySheet::OnInitDialog();
    EnableVisualManagerStyle();
    // Changes take effect at once, so the only button closes the dialog.
    ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), SW_HIDE);
    ::SetWindowTextW(::GetDlgItem(m_hWnd, IDCANCEL), L"Close");
    CBCGPToolBar::SetCustomizeMode(TRUE);
    m_bCustomizing = TRUE;
    if (m_pFrame)
        m_pFrame->SendMessage(BCGM_CUSTOMIZETOOLBAR, TRUE);
    return TRUE;
}

void CBCGPToolbarCustomize::OnDestroy()
{
    if (m_bCustomizing) {
        m_bCustomizing = FALSE;
        CBCGPToolBar::SetCustomizeMode(FALSE);
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->SendMessage(BCGM_CUSTOMIZETOOLBAR, FALSE);
    }
    Default();
}

void CBCGPToolbarCustomize::PostNcDestroy() { delete this; }
