#include "app/application/ModeWindowGroups.h"

#include "app/application/CModeStandInFrame.h"
#include "app/options/CViewerOptions.h"
#include "common/observers/CrossModeUpdate.h"
#include "common/product/ProductIdentity.h"
#include "commonui/window/WindowPlacement.h"
#include "framework/afx/CWinApp.h"
#include "framework/user/Foreground.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <algorithm>

namespace {
// Online windows and Dashboards never hear of catalogue updates.
bool ReceivesCatalogueUpdates(ModeKind kind)
{
    return kind == ModeKind::Manage || kind == ModeKind::Viewer || kind == ModeKind::Photos;
}
}  // namespace

ModeWindowGroups::ModeWindowGroups() = default;
ModeWindowGroups::~ModeWindowGroups() = default;

CModeStandInFrame* ModeWindowGroups::MakeWindow(ModeKind kind, COptions* options,
                                                const std::shared_ptr<CAssociatedModes>& group)
{
    auto* window = new CModeStandInFrame(*this, options, kind);
    if (ReceivesCatalogueUpdates(kind))
        window->SetNotificationHandlers(m_handlers);
    group->Add(window);
    return window;
}

void ModeWindowGroups::SetNotificationHandlers(CDBNotificationHandlers* handlers)
{
    m_handlers = handlers;
    if (!handlers)
        return;
    // Manage windows first, then Viewers, then Photos windows.
    for (ModeKind kind : {ModeKind::Manage, ModeKind::Viewer, ModeKind::Photos}) {
        for (CModeWnd* window : Collect(kind)) {
            if (!window->GetNotificationHandlers())
                window->SetNotificationHandlers(handlers);
        }
    }
}

CModeWnd* ModeWindowGroups::CreateWindowGroup(ModeKind kind, std::unique_ptr<COptions> options)
{
    if (m_prepareGroup)
        m_prepareGroup();
    COptions* shared = options.get();
    m_optionsTable.push_back(std::move(options));
    if (m_optionsTable.size() == 1)
        m_firstOptions.store(shared, std::memory_order_release);
    auto group = std::make_shared<CAssociatedModes>(kind, shared);
    CModeWnd* window = MakeWindow(kind, shared, group);
    m_groups.push_back(group);
    if (!window->LoadModeFrame()) {
        RemoveModeWindow(window);
        delete window;
        return nullptr;
    }
    return window;
}

void ModeWindowGroups::ShowNewModeWindow(CModeWnd* window)
{
    ::RestoreModeWindowPlacement(product::kProductKey, window->m_hWnd, SW_SHOW);
    if (!::IsWindowVisible(window->m_hWnd))
        ::ShowWindow(window->m_hWnd, SW_SHOW);
    ::SetForegroundWindow(window->m_hWnd);
}

CModeWnd* ModeWindowGroups::OpenManageWindowGroup(const std::wstring& path, BOOL browse)
{
    CModeWnd* window = CreateWindowGroup(ModeKind::Manage, std::make_unique<COptions>(product::kProductKey));
    if (!window)
        return nullptr;
    window->OnModeActivated(kModeManage);
    ShowNewModeWindow(window);
    if (browse)
        static_cast<CModeStandInFrame*>(window)->BrowseToPath(path);
    return window;
}

CModeWnd* ModeWindowGroups::OpenViewerWindowGroup(BOOL forceNewGroup)
{
    auto options = std::make_unique<COptions>(product::kProductKey);
    LONG startupMode = 0;
    {
        auto viewerOptions = options->GetViewerOptions();
        startupMode = viewerOptions.GetGuard()->ViewerStartupMode;
    }
    if (!forceNewGroup && startupMode != 0) {
        CModeWnd* reuse = nullptr;
        for (CModeWnd* viewer : Collect(ModeKind::Viewer)) {
            const HWND hwnd = viewer->m_hWnd;
            if (hwnd && ::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd) &&
                !static_cast<CModeStandInFrame*>(viewer)->IsInEditTab())
                reuse = viewer;
        }
        if (reuse)
            return reuse;
    }
    CModeWnd* window = CreateWindowGroup(ModeKind::Viewer, std::move(options));
    if (!window)
        return nullptr;
    window->OnModeActivated(kModeView);
    ShowNewModeWindow(window);
    ::SetFocus(window->m_hWnd);
    return window;
}

CModeWnd* ModeWindowGroups::OpenPhotosWindowGroup()
{
    CModeWnd* window = CreateWindowGroup(ModeKind::Photos, std::make_unique<COptions>(product::kProductKey));
    if (window)
        window->OnModeActivated(kModePhotos);
    return window;
}

std::shared_ptr<CAssociatedModes> ModeWindowGroups::FindGroup(const CModeWnd* window) const
{
    for (const auto& group : m_groups) {
        if (group->Contains(window))
            return group;
    }
    return nullptr;
}

CModeWnd* ModeWindowGroups::GetOrCreate(ModeKind kind, CModeWnd* window, BOOL create, BOOL& created)
{
    created = FALSE;
    const std::shared_ptr<CAssociatedModes> group = FindGroup(window);
    if (!group)
        return nullptr;
    if (CModeWnd* found = group->First(kind); found || !create)
        return found;
    created = TRUE;
    CModeWnd* made = MakeWindow(kind, window->GetOptions(), group);
    if (kind == ModeKind::Manage || kind == ModeKind::Online)
        LinkBrowserAndOnlineView(*group);
    return made;
}

void ModeWindowGroups::LinkBrowserAndOnlineView(const CAssociatedModes& group)
{
    CModeWnd* browser = group.First(ModeKind::Manage);
    CModeWnd* online = group.First(ModeKind::Online);
    if (!browser || !online)
        return;
    browser->CrossModeFilter().AddSource(&online->ModeObservable());
    online->CrossModeFilter().AddSource(&browser->ModeObservable());
}

void ModeWindowGroups::UnlinkBrowserAndOnlineView(const CAssociatedModes& group)
{
    CModeWnd* browser = group.First(ModeKind::Manage);
    CModeWnd* online = group.First(ModeKind::Online);
    if (!browser || !online)
        return;
    browser->CrossModeFilter().RemoveSource(&online->ModeObservable());
    online->CrossModeFilter().RemoveSource(&browser->ModeObservable());
}

void ModeWindowGroups::RelayCrossModeUpdate(CModeWnd* sender, const CrossModeUpdate& update)
{
    for (CModeWnd* window : Collect(sender->Kind())) {
        if (window == sender)
            continue;
        const std::unique_ptr<CrossModeUpdate> copy(update.Clone());
        if (!copy)
            continue;
        copy->SetForwarded(TRUE);
        window->ModeObservable().NotifyObservers(copy.get());
    }
}

std::vector<CModeWnd*> ModeWindowGroups::Collect(ModeKind kind) const
{
    std::vector<CModeWnd*> windows;
    for (const auto& group : m_groups) {
        if (CModeWnd* window = group->First(kind))
            windows.push_back(window);
    }
    return windows;
}

std::vector<CModeWnd*> ModeWindowGroups::CollectAllModeWindows() const
{
    std::vector<CModeWnd*> windows;
    for (const auto& group : m_groups)
        windows.insert(windows.end(), group->Windows().begin(), group->Windows().end());
    return windows;
}

std::vector<CModeWnd*> ModeWindowGroups::CollectBrowserViews() const
{
    std::vector<CModeWnd*> windows;
    for (const auto& group : m_groups) {
        for (ModeKind kind : {ModeKind::Manage, ModeKind::Online}) {
            if (CModeWnd* window = group->First(kind))
                windows.push_back(window);
        }
    }
    return windows;
}

BOOL ModeWindowGroups::ForEach(ModeKind kind, const WindowFunction& function)
{
    for (CModeWnd* window : Collect(kind)) {
        if (!function(window))
            return FALSE;
    }
    return TRUE;
}

void ModeWindowGroups::ForEachModeWindow(const std::function<void(CModeWnd*)>& function)
{
    const auto always = [&function](CModeWnd* window) {
        function(window);
        return TRUE;
    };
    for (ModeKind kind : {ModeKind::Dashboard, ModeKind::Viewer, ModeKind::Online, ModeKind::Photos, ModeKind::Manage})
        ForEach(kind, always);
}

BOOL ModeWindowGroups::CloseAll(ModeKind kind)
{
    return ForEach(kind, [](CModeWnd* window) {
        if (!window->m_hWnd)
            return FALSE;
        ::SendMessageW(window->m_hWnd, WM_CLOSE, 0, 0);
        return TRUE;
    });
}

CModeWnd* ModeWindowGroups::FindActiveBrowser() const
{
    const std::vector<CModeWnd*> browsers = Collect(ModeKind::Manage);
    const HWND foreground = ::GetForegroundWindow();
    for (CModeWnd* browser : browsers) {
        if (browser->m_hWnd && browser->m_hWnd == foreground)
            return browser;
    }
    for (CModeWnd* browser : browsers) {
        if (browser->m_hWnd && ::IsWindowVisible(browser->m_hWnd) && ::IsWindowEnabled(browser->m_hWnd))
            return browser;
    }
    return nullptr;
}

void ModeWindowGroups::BringModeWindowsToFront()
{
    for (CModeWnd* window : CollectAllModeWindows()) {
        const HWND hwnd = window->m_hWnd;
        if (!hwnd || !::IsWindowVisible(hwnd))
            continue;
        if (::IsIconic(hwnd))
            ::ShowWindow(hwnd, SW_RESTORE);
        ::SetForegroundWindow(hwnd);
        ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void ModeWindowGroups::HideAllModeWindows()
{
    for (CModeWnd* window : CollectAllModeWindows()) {
        if (window->m_hWnd)
            ::ShowWindow(window->m_hWnd, SW_HIDE);
    }
}

void ModeWindowGroups::StartAllModeBarTimers()
{
    for (CModeWnd* window : CollectAllModeWindows())
        window->StartModeBarTimers();
}

void ModeWindowGroups::CollectVisibleModeWindows(std::vector<CModeWnd*>& windows) const
{
    for (CModeWnd* window : CollectAllModeWindows()) {
        if (window->m_hWnd && ::IsWindowVisible(window->m_hWnd) && !::IsIconic(window->m_hWnd))
            windows.push_back(window);
    }
}

void ModeWindowGroups::CollectModeWindowsInto(std::vector<CModeWnd*>& windows, BOOL manageOnly) const
{
    const std::vector<CModeWnd*> found = manageOnly ? Collect(ModeKind::Manage) : CollectAllModeWindows();
    windows.insert(windows.end(), found.begin(), found.end());
}

int ModeWindowGroups::CountVisibleModeWindows() const
{
    int count = 0;
    for (CModeWnd* window : CollectAllModeWindows()) {
        if (window->m_hWnd && ::IsWindowVisible(window->m_hWnd))
            ++count;
    }
    return count;
}

void ModeWindowGroups::RemoveModeWindow(CModeWnd* window)
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        CAssociatedModes& group = **it;
        if (!group.Contains(window))
            continue;
        if (window->Kind() == ModeKind::Manage || window->Kind() == ModeKind::Online)
            UnlinkBrowserAndOnlineView(group);
        group.Remove(window);
        if (group.Empty())
            m_groups.erase(it);
        return;
    }
}

void ModeWindowGroups::CloseModeWindow(CModeWnd* window)
{
    if (m_saveGlobalOptions)
        m_saveGlobalOptions();
    RemoveModeWindow(window);
    ApplyExitRule();
}

BOOL ModeWindowGroups::ConfirmCloseWindowGroup(CModeWnd*) { return TRUE; }

void ModeWindowGroups::CloseWindowGroup(CModeWnd* window)
{
    const std::shared_ptr<CAssociatedModes> group = FindGroup(window);
    if (!group)
        return;
    if (m_saveGlobalOptions)
        m_saveGlobalOptions();
    for (ModeKind kind : {ModeKind::Dashboard, ModeKind::Viewer, ModeKind::Photos, ModeKind::Online, ModeKind::Manage}) {
        CModeWnd* member = group->First(kind);
        if (!member)
            continue;
        member->SaveCloseState();
        RemoveModeWindow(member);
        if (member->m_hWnd)
            member->DestroyWindow();
        else
            delete member;
    }
    ApplyExitRule();
}

void ModeWindowGroups::CloseAllWindowGroups()
{
    const std::vector<std::shared_ptr<CAssociatedModes>> groups = m_groups;
    for (const auto& group : groups) {
        // An earlier close may have taken this group with it.
        if (std::find(m_groups.begin(), m_groups.end(), group) == m_groups.end() || group->Empty())
            continue;
        CModeWnd* window = group->First(ModeKind::Manage);
        if (!window)
            window = group->Windows().front();
        if (window->m_hWnd)
            ::SendMessageW(window->m_hWnd, WM_CLOSE, 0, 0);
    }
}

void ModeWindowGroups::SetCurrentMode(int mode)
{
    if (mode == m_currentMode)
        return;
    m_previousMode = m_currentMode;
    m_currentMode = mode;
}

// When the last group has gone the program ends, unless it stays in the
// tray; while it runs on, a close counts as the user's run of the program.
void ModeWindowGroups::ApplyExitRule()
{
    const bool goesOn = !m_groups.empty() || (m_staysInTray && m_staysInTray());
    if (goesOn) {
        if (m_onGroupClosed)
            m_onGroupClosed();
        return;
    }
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        ::PostMessageW(main->m_hWnd, WM_CLOSE, 0, 0);
}
