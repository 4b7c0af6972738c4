#include "framework/afx/CFrameWnd.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CMenu.h"
#include "framework/afx/CWinApp.h"
#include "framework/user/Accelerators.h"
#include "framework/user/Messaging.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::~CFrameWnd()
{
    if (CWinApp* app = AfxGetApp())
        app->RemoveFrame(this);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(L"AfxFrameOrView", CS_DBLCLKS);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent, DWORD exStyle)
{
    m_strTitle = title;
    const bool defaultRect = rect.left == CW_USEDEFAULT;
    const int width = defaultRect ? CW_USEDEFAULT : static_cast<int>(rect.right - rect.left);
    const int height = defaultRect ? CW_USEDEFAULT : static_cast<int>(rect.bottom - rect.top);
    return CreateEx(exStyle, className, title, style, rect.left, rect.top, width, height,
                    parent ? parent->m_hWnd : nullptr, nullptr);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent)
{
    m_nIDHelp = resourceId;
    CString title;
    title.LoadString(resourceId);
    const int lineBreak = title.Find(L'\n');
    if (lineBreak >= 0)
        title = title.Left(lineBreak);
    m_hAccelTable = ::LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
    return Create(nullptr, title, style, rectDefault, parent);
}

void CFrameWnd::PostNcDestroy() { delete this; }

int CFrameWnd::OnCreate(CREATESTRUCTW*)
{
    if (CWinApp* app = AfxGetApp())
        app->AddFrame(this);
    return 0;
}

void CFrameWnd::OnDestroy()
{
    if (CWinApp* app = AfxGetApp())
        app->RemoveFrame(this);
    Default();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND)
{
    if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
        ::SetFocus(pane);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    AFX_SIZEPARENTPARAMS layout;
    ::GetClientRect(m_hWnd, &layout.rect);
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // A bar counts when it is meant to be seen, even while the frame is
    // hidden. Bars keep their heights and take the full width, in z-order.
    RECT& client = layout.rect;
    for (HWND bar : children) {
        if (!::IsWindow(bar) || !(static_cast<DWORD>(::GetWindowLongW(bar, GWL_STYLE)) & WS_VISIBLE))
            continue;
        if (::SendMessageW(bar, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout)))
            continue;
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(bar));
        if (id < AFX_IDW_CONTROLBAR_FIRST || id > AFX_IDW_CONTROLBAR_LAST)
            continue;
        RECT r{};
        ::GetWindowRect(bar, &r);
        const LONG height = std::max<LONG>(0, std::min<LONG>(r.bottom - r.top, client.bottom - client.top));
        const int width = static_cast<int>(client.right - client.left);
        if (id == AFX_IDW_STATUS_BAR) {
            ::MoveWindow(bar, client.left, client.bottom - height, width, height, TRUE);
            client.bottom -= height;
        } else {
            ::MoveWindow(bar, client.left, client.top, width, height, TRUE);
            client.top += height;
        }
    }
    AdjustDockingLayout(client);
    if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
        ::MoveWindow(pane, client.left, client.top, std::max<LONG>(0, client.right - client.left),
                     std::max<LONG>(0, client.bottom - client.top), TRUE);
}

CWnd* CFrameWnd::GetPaneWindow() const
{
    return FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)));
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd* pane = GetPaneWindow(); pane && pane != this && pane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->IsOwnThread() ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (!msg || !m_hAccelTable || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) ? TRUE : FALSE;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM menuHandle, LPARAM)
{
    const HMENU handle = reinterpret_cast<HMENU>(menuHandle);
    CMenu* menu = CMenu::FromHandle(handle);
    if (!menu)
        return 0;
    // An update handler may destroy this frame (and with it the object and
    // its menu): after each one, only locals are used until the window is
    // known to be alive.
    const HWND self = m_hWnd;
    const BOOL autoEnable = m_bAutoMenuEnable;
    CCmdUI state;
    state.m_pMenu = menu;
    state.m_nIndexMax = menu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = menu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        // A sub-menu item (id -1) is left to its own items.
        if (state.m_nID == static_cast<UINT>(-1))
            continue;
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, autoEnable);
        if (!::IsWindow(self) || FromHandlePermanent(self) != this || !::IsMenu(handle))
            return 0;
        // A handler may have removed items.
        state.m_nIndexMax = menu->GetMenuItemCount();
    }
    return 0;
}
