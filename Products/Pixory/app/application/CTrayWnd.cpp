#include "app/application/CTrayWnd.h"

#include "app/application/ShellIntegration.h"
#include "common/threads/ThreadLib.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/shell/NotifyIcon.h"
#include "framework/user/Cursors.h"
#include "framework/user/Foreground.h"
#include "framework/user/Menu.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "platform/Handle.h"
#include "platform/Sync.h"

#include <algorithm>
#include <memory>

BEGIN_MESSAGE_MAP(CTrayWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kTrayNotifyMessage, OnTrayNotify)
    ON_MESSAGE(kTrayMailboxMessage, OnMailboxLine)
    ON_MESSAGE(WM_USER, OnUser)
    ON_COMMAND_RANGE(kTrayScreenCapture, kTrayAbout, OnTrayCommand)
    ON_COMMAND_RANGE(kAppAboutCommand, kAppAboutCommand, OnTrayCommand)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTrayWindowName[] = L"Pixory-Tray";
constexpr WORD kTrayIconResource = 2;
constexpr int kTrayIconSize = 16;
constexpr UINT kTipString = 1034;
constexpr INT kIdlePriority = 0;

struct AssociationCheck {
    TrayWindowActions* actions;
    std::wstring profile;
    std::wstring quickViewer;
    HANDLE done;
};

}  // namespace

CTrayWnd::~CTrayWnd()
{
    if (m_hWnd)
        DestroyWindow();
    if (m_associationCheckDone)
        ::CloseHandle(m_associationCheckDone);
}

BOOL CTrayWnd::CreateTrayWindow(const std::wstring& associationProfile, const std::wstring& quickViewerPath)
{
    m_associationProfile = associationProfile;
    m_quickViewerPath = quickViewerPath;
    return CreateEx(0, AfxRegisterWndClass(L"PixoryTrayWindow"), kTrayWindowName, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                    nullptr, nullptr);
}

int CTrayWnd::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    taskbarCreatedMessage = ::RegisterWindowMessageW(L"TaskbarCreated");
    m_associationCheckDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto check = std::make_unique<AssociationCheck>(
        AssociationCheck{&m_actions, m_associationProfile, m_quickViewerPath, m_associationCheckDone});
    const DWORD thread = ThreadLib::CreateThread(&CTrayWnd::VerifyFileAssociationsThread, check.get(), 1);
    if (thread) {
        check.release();
        ThreadLib::SetThreadName(thread, L"File association check");
        ThreadLib::SetThreadPriority(thread, kIdlePriority);
        ThreadLib::ResumeThread(thread);
    } else {
        ::SetEvent(m_associationCheckDone);
    }
    // The notification area announces itself with "TaskbarCreated", now
    // when there is one and again whenever one appears.
    WatchNotificationArea(m_hWnd);
    return 0;
}

void CTrayWnd::OnDestroy()
{
    RemoveTrayIcon();
    if (m_associationCheckDone)
        ::WaitForSingleObject(m_associationCheckDone, INFINITE);
    Default();
}

DWORD CTrayWnd::VerifyFileAssociationsThread(void* argument)
{
    std::unique_ptr<AssociationCheck> check(static_cast<AssociationCheck*>(argument));
    DWORD doNotAskAgain = 1;
    DWORD option = 0;
    if (VerifyAssociationsFromFile(check->profile.c_str(), 0, check->quickViewer.c_str(), &doNotAskAgain, &option) ==
        0)
        check->actions->StoreFileAssociationAnswers(doNotAskAgain, option);
    ::SetEvent(check->done);
    return 0;
}

LRESULT CTrayWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (taskbarCreatedMessage && message == taskbarCreatedMessage)
        AddTrayIcon();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CTrayWnd::AddTrayIcon()
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayNotifyMessage;
    data.hIcon = static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(kTrayIconResource), IMAGE_ICON,
                                                 kTrayIconSize, kTrayIconSize, LR_DEFAULTCOLOR));
    const std::wstring tip = LoadResourceString(kTipString);
    const std::size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
    std::copy_n(tip.begin(), length, data.szTip);
    // A restarted panel forgets our icon: the old entry goes first.
    RemoveTrayIcon();
    const BOOL added = ::Shell_NotifyIconW(NIM_ADD, &data);
    if (data.hIcon)
        ::DestroyIcon(data.hIcon);
    m_iconShown = added != FALSE;
    return added;
}

void CTrayWnd::RemoveTrayIcon()
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    m_iconShown = false;
}

LRESULT CTrayWnd::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kTrayIconId)
        return 0;
    switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDOWN:
        m_actions.BringModeWindowsToFront();
        break;
    case WM_LBUTTONDBLCLK:
        PostMessage(WM_COMMAND, kTrayBrowse, 0);
        break;
    case WM_RBUTTONDOWN:
        ShowTrayMenu();
        break;
    default:
        break;
    }
    return 0;
}

void CTrayWnd::ShowTrayMenu()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HMENU menu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(kTrayMenuResource));
    if (!menu)
        return;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        for (UINT id : {kTrayBrowse, kTrayNewViewer, kTrayScreenCapture, kTrayExit})
            ::EnableMenuItem(popup, id, MF_BYCOMMAND | MF_ENABLED);
        ::SetMenuDefaultItem(popup, kTrayAbout, FALSE);
        ::SetForegroundWindow(m_hWnd);
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    }
    PostMessage(WM_NULL);
    ::DestroyMenu(menu);
}

void CTrayWnd::OnTrayCommand(UINT id)
{
    switch (id) {
    case kTrayScreenCapture:
        m_actions.RunScreenCapture();
        break;
    case kTrayExit:
        OnTrayExit();
        break;
    case kTrayBrowse:
        m_actions.OpenManageWindowGroup();
        break;
    case kTrayNewViewer:
        m_actions.OpenViewerWindowGroup();
        break;
    case kTrayAbout:
    case kAppAboutCommand:
        m_actions.ShowAbout();
        break;
    default:
        break;
    }
}

void CTrayWnd::OnTrayExit()
{
    const HWND self = m_hWnd;
    m_actions.CloseAllModeWindows();
    if (::IsWindow(self))
        ::SendMessageW(self, WM_CLOSE, 0, 0);
}

LRESULT CTrayWnd::OnMailboxLine(WPARAM, LPARAM lParam)
{
    std::unique_ptr<std::wstring> line = AdoptPosted<std::wstring>(lParam);
    if (line)
        m_actions.DispatchMailboxLine(*line);
    return 0;
}

LRESULT CTrayWnd::OnUser(WPARAM, LPARAM) { return 0; }
