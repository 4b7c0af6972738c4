#include "app/application/CModeWnd.h"

#include "app/application/CDBNotificationHandlers.h"
#include "app/application/CModeBarStandIn.h"
#include "app/application/ModeWindowGroups.h"
#include "common/observers/CrossModeUpdate.h"
#include "commonui/window/WindowPlacement.h"
#include "common/product/ProductIdentity.h"
#include "framework/user/Foreground.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

namespace {
constexpr UINT_PTR kMessagePollTimer = 1397;
constexpr UINT kMessagePollMs = 1000;
constexpr UINT_PTR kMessageRefreshTimer = 1399;
constexpr UINT kMessageRefreshMs = 10000;
}  // namespace

BEGIN_MESSAGE_MAP(CModeWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_MODE_MANAGE, ID_MODE_DASHBOARD, OnModeCommand)
    ON_COMMAND(ID_MODE_EXIT, OnExitCommand)
END_MESSAGE_MAP()

int CModeWnd::OnCreate(CREATESTRUCTW* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    auto* bar = new CModeBarStandIn;
    if (bar->CreateBar(this))
        m_modeBar = bar;
    else
        delete bar;
    return 0;
}

CWnd* CModeWnd::GetModeBar() { return m_modeBar && m_modeBar->m_hWnd ? m_modeBar : nullptr; }

void CModeWnd::StartModeBarTimers()
{
    if (CWnd* bar = GetModeBar()) {
        bar->SetTimer(kMessagePollTimer, kMessagePollMs);
        bar->SetTimer(kMessageRefreshTimer, kMessageRefreshMs);
    }
}

CModeWnd::~CModeWnd()
{
    if (m_handlers)
        m_handlers->RemoveHandler(this);
}

void CModeWnd::SetNotificationHandlers(CDBNotificationHandlers* handlers)
{
    if (m_handlers == handlers)
        return;
    if (m_handlers)
        m_handlers->RemoveHandler(this);
    m_handlers = handlers;
    if (m_handlers && m_hWnd)
        m_handlers->AddHandler(this);
}

BOOL CModeWnd::LoadModeFrame(CWnd* parent)
{
    if (!CreateFrame(parent))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, kModeWindowMarker);
    if (m_handlers)
        m_handlers->AddHandler(this);
    return TRUE;
}

void CModeWnd::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    PlaceModeBar();
}

// The mode bar takes the top row; the frame's own bars and pane the rest.
void CModeWnd::PlaceModeBar()
{
    CWnd* bar = GetModeBar();
    if (!bar)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::MoveWindow(bar->m_hWnd, 0, 0, static_cast<int>(client.right - client.left), CModeBarStandIn::kHeight, TRUE);
}

INT CModeWnd::NotifyModeObservers(UpdateType* update)
{
    m_observable.NotifyObservers(update);
    if (auto* crossMode = dynamic_cast<CrossModeUpdate*>(update); crossMode && !crossMode->IsForwarded())
        m_groups.RelayCrossModeUpdate(this, *crossMode);
    return 1;
}

CrossModeNotificationFilter& CModeWnd::CrossModeFilter()
{
    if (!m_crossModeFilter)
        m_crossModeFilter = std::make_unique<CrossModeNotificationFilter>(&m_observable);
    return *m_crossModeFilter;
}

void CModeWnd::OnModeActivated(int modeNumber) { m_groups.SetCurrentMode(modeNumber); }

BOOL CModeWnd::SwitchToMode(int modeNumber)
{
    const ModeKind kind = KindOfMode(modeNumber);
    if (kind == Kind()) {
        OnModeActivated(modeNumber);
        return TRUE;
    }
    ::SaveWindowPlacement(product::kProductKey, kModeWindowPlacementValue, m_hWnd);
    BOOL created = FALSE;
    CModeWnd* target = m_groups.GetOrCreate(kind, this, TRUE, created);
    if (!target)
        return FALSE;
    if (created) {
        if (!target->LoadModeFrame()) {
            m_groups.RemoveModeWindow(target);
            delete target;
            return FALSE;
        }
    } else {
        ::EnableWindow(target->m_hWnd, TRUE);
    }
    if (kind == ModeKind::Viewer) {
        if (const auto group = m_groups.FindGroup(this))
            group->RecordViewerEntered(CurrentModeNumber());
    }
    target->OnModeActivated(modeNumber);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::RestoreModeWindowPlacement(product::kProductKey, target->m_hWnd, SW_SHOW);
    ::SetForegroundWindow(target->m_hWnd);
    return TRUE;
}

void CModeWnd::OnModeCommand(UINT id)
{
    int modeNumber = 0;
    ModeKind kind = ModeKind::Manage;
    if (ModeOfSwitchCommand(id, modeNumber, kind))
        SwitchToMode(modeNumber);
}

void CModeWnd::OnExitCommand() { ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0); }

// Closing any mode window closes its whole group; the placement it leaves
// is where the next window of any mode opens.
void CModeWnd::OnClose()
{
    if (!m_groups.ConfirmCloseWindowGroup(this))
        return;
    ::SaveWindowPlacement(product::kProductKey, kModeWindowPlacementValue, m_hWnd);
    m_groups.CloseWindowGroup(this);
}

// A window destroyed outside its group's close (by the framework at exit,
// say) still leaves its group, so the list never holds a dead window.
void CModeWnd::OnDestroy()
{
    if (m_handlers)
        m_handlers->RemoveHandler(this);
    CFrameWnd::OnDestroy();
    if (m_groups.FindGroup(this))
        m_groups.CloseModeWindow(this);
}
