#include "framework/bcg/CBCGPToolbarCustomize.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMenuBar.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/comctl/Controls.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Messaging.h"
#include "framework/win/Styles.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPToolbarCustomize, CBCGPDialog)

BEGIN_MESSAGE_MAP(CBCGPToolbarCustomize, CBCGPDialog)
    ON_WM_DESTROY()
    ON_CONTROL(LBN_SELCHANGE, IDC_CATEGORIES, OnCategoryChange)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_RESET, OnReset)
END_MESSAGE_MAP()

namespace {

constexpr WORD kButtonClass = 0x80;
constexpr WORD kListBoxClass = 0x83;
constexpr WORD kStaticClass = 0x82;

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
    : m_pFrame(frame), m_nFlags(flags)
{
    if (!autoSetFromMenus || !frame)
        return;
    for (CBCGPToolBar* bar : CBCGPToolBar::GetAllToolbars()) {
        auto* menuBar = dynamic_cast<CBCGPMenuBar*>(bar);
        if (!menuBar || !menuBar->m_hWnd || menuBar->GetParentFrame() != frame || !menuBar->GetMenu())
            continue;
        HMENU menu = menuBar->GetMenu();
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            if (HMENU sub = ::GetSubMenu(menu, i))
                AddMenuCommands(sub, CommandName(text));
        }
    }
}

CBCGPToolbarCustomize::~CBCGPToolbarCustomize() = default;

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

int CBCGPToolbarCustomize::GetCommandCount(int category) const
{
    return category >= 0 && category < GetCategoryCount()
               ? static_cast<int>(m_categories[static_cast<size_t>(category)].buttons.size())
               : 0;
}

BOOL CBCGPToolbarCustomize::Create()
{
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DialogTemplateBuilder builder(style, WS_EX_CONTROLPARENT, 20, 20, 300, 160, L"Customize", 8, L"MS Shell Dlg");
    const DWORD list = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
    const DWORD push = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    builder.AddItem(WS_CHILD | WS_VISIBLE, 0, 7, 7, 80, 9, 0xFFFF, kStaticClass, L"", L"Categories:");
    builder.AddItem(list, 0, 7, 18, 80, 110, IDC_CATEGORIES, kListBoxClass, L"", L"");
    builder.AddItem(WS_CHILD | WS_VISIBLE, 0, 93, 7, 110, 9, 0xFFFF, kStaticClass, L"", L"Commands:");
    builder.AddItem(list, 0, 93, 18, 110, 110, IDC_COMMANDS, kListBoxClass, L"", L"");
    builder.AddItem(WS_CHILD | WS_VISIBLE, 0, 209, 7, 84, 9, 0xFFFF, kStaticClass, L"", L"Toolbars:");
    builder.AddItem(list, 0, 209, 18, 84, 70, IDC_TOOLBARS, kListBoxClass, L"", L"");
    builder.AddItem(push, 0, 209, 94, 84, 14, IDC_ADD, kButtonClass, L"", L"Add");
    builder.AddItem(push, 0, 209, 112, 84, 14, IDC_REMOVE, kButtonClass, L"", L"Remove");
    builder.AddItem(push, 0, 7, 139, 60, 14, IDC_RESET, kButtonClass, L"", L"Reset");
    builder.AddItem(push | BS_DEFPUSHBUTTON, 0, 233, 139, 60, 14, IDCANCEL, kButtonClass, L"", L"Close");
    const std::vector<BYTE>& bytes = builder.Bytes();
    return CreateIndirect(bytes.data(), bytes.size(), m_pFrame);
}

std::vector<CBCGPToolBar*> CBCGPToolbarCustomize::FrameToolbars() const
{
    std::vector<CBCGPToolBar*> bars;
    for (CBCGPToolBar* bar : CBCGPToolBar::GetAllToolbars())
        if (bar->m_hWnd && !dynamic_cast<CBCGPMenuBar*>(bar) && (!m_pFrame || bar->GetParentFrame() == m_pFrame))
            bars.push_back(bar);
    return bars;
}

BOOL CBCGPToolbarCustomize::OnInitDialog()
{
    CBCGPDialog::OnInitDialog();
    EnableVisualManagerStyle();
    HWND categories = ::GetDlgItem(m_hWnd, IDC_CATEGORIES);
    for (const Category& category : m_categories)
        ::SendMessageW(categories, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name.GetString()));
    ::SendMessageW(categories, LB_SETCURSEL, 0, 0);
    OnCategoryChange();
    HWND toolbars = ::GetDlgItem(m_hWnd, IDC_TOOLBARS);
    for (CBCGPToolBar* bar : FrameToolbars()) {
        CString name = bar->GetWindowTextString();
        if (name.IsEmpty())
            name.Format(L"Toolbar %d", bar->GetDlgCtrlID());
        const auto index = ::SendMessageW(toolbars, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        ::SendMessageW(toolbars, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bar));
    }
    ::SendMessageW(toolbars, LB_SETCURSEL, 0, 0);
    CBCGPToolBar::SetCustomizeMode(TRUE);
    m_bCustomizing = TRUE;
    if (m_pFrame)
        m_pFrame->SendMessage(BCGM_CUSTOMIZETOOLBAR, TRUE);
    return TRUE;
}

void CBCGPToolbarCustomize::OnCategoryChange()
{
    HWND commands = ::GetDlgItem(m_hWnd, IDC_COMMANDS);
    ::SendMessageW(commands, LB_RESETCONTENT, 0, 0);
    const auto chosen = static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, IDC_CATEGORIES), LB_GETCURSEL, 0, 0));
    if (chosen < 0 || chosen >= GetCategoryCount())
        return;
    for (const auto& button : m_categories[static_cast<size_t>(chosen)].buttons)
        ::SendMessageW(commands, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(button->m_strText.GetString()));
    ::SendMessageW(commands, LB_SETCURSEL, 0, 0);
}

const CBCGPToolbarButton* CBCGPToolbarCustomize::ChosenCommand() const
{
    const auto category = static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, IDC_CATEGORIES), LB_GETCURSEL, 0, 0));
    const auto command = static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, IDC_COMMANDS), LB_GETCURSEL, 0, 0));
    if (category < 0 || category >= GetCategoryCount() || command < 0 || command >= GetCommandCount(category))
        return nullptr;
    return m_categories[static_cast<size_t>(category)].buttons[static_cast<size_t>(command)].get();
}

CBCGPToolBar* CBCGPToolbarCustomize::ChosenToolbar() const
{
    HWND toolbars = ::GetDlgItem(m_hWnd, IDC_TOOLBARS);
    const LRESULT index = ::SendMessageW(toolbars, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return nullptr;
    auto* bar = reinterpret_cast<CBCGPToolBar*>(::SendMessageW(toolbars, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // The bar may have gone since the list was made.
    const auto& all = CBCGPToolBar::GetAllToolbars();
    return std::find(all.begin(), all.end(), bar) != all.end() && bar->m_hWnd ? bar : nullptr;
}

void CBCGPToolbarCustomize::OnAdd()
{
    const CBCGPToolbarButton* command = ChosenCommand();
    if (!command)
        return;
    CBCGPToolBar* bar = CBCGPToolBar::GetSelectedBar();
    int at = bar ? bar->GetSelectedButton() + 1 : -1;
    if (!bar || bar->GetSelectedButton() < 0) {
        bar = ChosenToolbar();
        at = -1;
    }
    if (bar)
        bar->InsertButton(*command, at);
}

void CBCGPToolbarCustomize::OnRemove()
{
    if (CBCGPToolBar* bar = CBCGPToolBar::GetSelectedBar())
        bar->RemoveButton(bar->GetSelectedButton());
}

void CBCGPToolbarCustomize::OnReset()
{
    if (CBCGPToolBar* bar = ChosenToolbar())
        bar->RestoreOriginalState();
}

void CBCGPToolbarCustomize::OnCancel() { DestroyWindow(); }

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
