#include "framework/bcg/CBCGPMenuBar.h"

#include "framework/bcg/CBCGPToolbarMenuButton.h"
#include "framework/user/Messaging.h"

#include <cwctype>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CBCGPMenuBar, CBCGPToolBar)

namespace {

constexpr WPARAM kAltKey = 0x12;
constexpr WPARAM kEscape = 0x1B;
constexpr WPARAM kEnter = 0x0D;
constexpr WPARAM kLeft = 0x25;
constexpr WPARAM kRight = 0x27;
constexpr WPARAM kDown = 0x28;

wchar_t Folded(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }

} // namespace

CBCGPMenuBar* CBCGPMenuBar::FindFrameMenuBar(const CFrameWnd* frame)
{
    for (CBCGPToolBar* bar : GetAllToolbars())
        if (auto* menuBar = dynamic_cast<CBCGPMenuBar*>(bar);
            menuBar && menuBar->m_hWnd && (!frame || menuBar->GetParentFrame() == frame))
            return menuBar;
    return nullptr;
}

CBCGPMenuBar::~CBCGPMenuBar()
{
    RemoveAllButtons();
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

BOOL CBCGPMenuBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Text only: no image column.
    m_sizeImage = SIZE{0, 15};
    return CBCGPToolBar::Create(parent, style, id);
}

BOOL CBCGPMenuBar::CreateFromMenu(HMENU menu)
{
    if (!menu || !::IsMenu(menu))
        return FALSE;
    RemoveAllButtons();
    if (m_hMenu && m_hMenu != menu)
        ::DestroyMenu(m_hMenu);
    m_hMenu = menu;
    m_uiMenuResID = 0; // LoadMenuResource sets it again
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        HMENU sub = ::GetSubMenu(menu, i);
        const UINT id = sub ? 0 : ::GetMenuItemID(menu, i);
        CBCGPToolbarMenuButton button(id, sub, -1, text);
        InsertButton(button);
    }
    AdjustLayout();
    return TRUE;
}

BOOL CBCGPMenuBar::LoadMenuResource(UINT resourceId)
{
    HMENU menu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
    if (!menu)
        return FALSE;
    if (!CreateFromMenu(menu)) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    m_uiMenuResID = resourceId;
    return TRUE;
}

BOOL CBCGPMenuBar::RestoreOriginalState() { return m_uiMenuResID ? LoadMenuResource(m_uiMenuResID) : FALSE; }

int CBCGPMenuBar::FindMnemonic(wchar_t key) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const std::wstring text = GetButton(i)->m_strText.GetString();
        for (size_t at = text.find(L'&'); at != std::wstring::npos && at + 1 < text.size();
             at = text.find(L'&', at + 2)) {
            if (text[at + 1] == L'&')
                continue; // "&&" is a plain ampersand
            if (Folded(text[at + 1]) == Folded(key))
                return i;
            break;
        }
    }
    return -1;
}

void CBCGPMenuBar::SetKeyboardItem(int index)
{
    m_iKeyboardItem = index;
    m_iHot = index;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CBCGPMenuBar::OpenItem(int index)
{
    CBCGPToolbarButton* button = GetButton(index);
    SetKeyboardItem(-1);
    if (!button || (button->m_nStyle & TBBS_DISABLED))
        return;
    m_iHot = index;
    if (m_hWnd)
        ::UpdateWindow(m_hWnd);
    const HWND self = m_hWnd;
    if (!button->OnClick(this))
        OnSendCommand(button);
    // The chosen command may have closed the frame and this bar with it.
    if (self && ::IsWindow(self) && m_hWnd == self) {
        m_iHot = -1;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

BOOL CBCGPMenuBar::TranslateMenuKey(const MSG* msg)
{
    if (!msg || !m_hWnd || GetCount() == 0 || IsCustomizeMode())
        return FALSE;
    switch (msg->message) {
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
        if (msg->wParam == kAltKey) {
            m_bAltPending = !(msg->lParam & (1 << 30)); // not a repeat
            if (m_iKeyboardItem >= 0) {
                SetKeyboardItem(-1);
                m_bAltPending = false;
                return TRUE;
            }
            return FALSE;
        }
        m_bAltPending = false;
        if (m_iKeyboardItem < 0)
            return FALSE;
        switch (msg->wParam) {
        case kLeft:
            SetKeyboardItem((m_iKeyboardItem + GetCount() - 1) % GetCount());
            return TRUE;
        case kRight:
            SetKeyboardItem((m_iKeyboardItem + 1) % GetCount());
            return TRUE;
        case kDown:
        case kEnter:
            OpenItem(m_iKeyboardItem);
            return TRUE;
        case kEscape:
            SetKeyboardItem(-1);
            return TRUE;
        default:
            return TRUE; // the other keys wait for the characters they make
        }
    case WM_SYSKEYUP:
    case WM_KEYUP:
        if (msg->wParam == kAltKey && m_bAltPending) {
            m_bAltPending = false;
            SetKeyboardItem(0);
            return TRUE;
        }
        return m_iKeyboardItem >= 0;
    case WM_SYSCHAR:
    case WM_CHAR: {
        const bool withAlt = msg->message == WM_SYSCHAR;
        if (!withAlt && m_iKeyboardItem < 0)
            return FALSE;
        m_bAltPending = false;
        const int item = FindMnemonic(static_cast<wchar_t>(msg->wParam));
        if (item >= 0)
            OpenItem(item);
        // While an item is current every character belongs to the bar.
        return item >= 0 || !withAlt;
    }
    default:
        return FALSE;
    }
}
