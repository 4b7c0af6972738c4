#include "framework/html/CWebApp.h"

#include "framework/html/HtmlView.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/Styles.h"

CWebApp::~CWebApp()
{
    if (m_hwnd && IsWindow(m_hwnd))
        SetHtmlNavigationHandler(m_hwnd, nullptr);
}

BOOL CWebApp::Create(HWND parent, const RECT& rect, UINT id, BOOL visible)
{
    RegisterHtmlViewClass();
    m_hwnd = CreateWindowExW(0, HTMLVIEW_CLASSW, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    if (!m_hwnd)
        return FALSE;
    SetHtmlNavigationHandler(m_hwnd, [this](const std::wstring& address) {
        BOOL cancel = FALSE;
        OnBeforeNavigate(address.c_str(), &cancel);
        return cancel != FALSE;
    });
    return TRUE;
}

BOOL CWebApp::Navigate(LPCWSTR address)
{
    return m_hwnd && address ? static_cast<BOOL>(SendMessageW(m_hwnd, HVM_NAVIGATE, 0, reinterpret_cast<LPARAM>(address)))
                             : FALSE;
}

void CWebApp::OnBeforeNavigate(LPCWSTR, BOOL*) {}
