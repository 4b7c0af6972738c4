#include "framework/afx/CToolTipCtrl.h"

#include "framework/comctl/ToolTips.h"
#include "framework/user/Messaging.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

TOOLINFOW ToolOf(CWnd* owner, CWnd* window, const RECT* rect, UINT_PTR id, LPCWSTR text)
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = owner && owner->m_hWnd ? owner->m_hWnd : (window ? window->m_hWnd : nullptr);
    if (rect) {
        info.hwnd = window ? window->m_hWnd : nullptr;
        info.uId = id;
        info.rect = *rect;
        info.uFlags = TTF_SUBCLASS;
    } else {
        info.uId = reinterpret_cast<UINT_PTR>(window ? window->m_hWnd : nullptr);
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    }
    info.lpszText = const_cast<LPWSTR>(text);
    return info;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP | style, 0, 0, 0, 0,
                    parent ? parent->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, const RECT* rect, UINT_PTR id)
{
    if (!window || !window->m_hWnd)
        return FALSE;
    TOOLINFOW info = ToolOf(GetParent(), window, rect, id, text);
    return ::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    TOOLINFOW info = ToolOf(GetParent(), window, nullptr, id, nullptr);
    if (id) {
        info.hwnd = window ? window->m_hWnd : nullptr;
        info.uId = id;
    }
    ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id)
{
    TOOLINFOW info = ToolOf(GetParent(), window, nullptr, id, text);
    if (id) {
        info.hwnd = window ? window->m_hWnd : nullptr;
        info.uId = id;
    }
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::Activate(BOOL activate)
{
    ::SendMessageW(m_hWnd, TTM_ACTIVATE, activate, 0);
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_SETMAXTIPWIDTH, 0, width));
}

void CToolTipCtrl::SetDelayTime(UINT which, int milliseconds)
{
    ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, which, milliseconds);
}

void CToolTipCtrl::RelayEvent(MSG* msg)
{
    ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}
