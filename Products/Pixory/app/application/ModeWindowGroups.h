#pragma once
// The list of window groups and every operation on it: opening a group,
// finding a window's group, get-or-create of a mode window in a group,
// walks over the windows of one mode or of all modes, closing windows and
// groups, and the program's end when the last group goes. It also owns the
// options table (one option set per group; the table only grows) and the
// program-wide current and previous mode values.
//
// Walks take a snapshot first, so a call may close windows and so change
// the list while the walk goes on. Everything runs on the main thread.
//
// The mode windows are stand-in frames until their subsystems land, and
// there is no catalogue data manager yet, so making a group never fails
// for want of one.
#include "app/application/CAssociatedModes.h"
#include "app/options/COptions.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDBNotificationHandlers;
class CModeStandInFrame;
class CrossModeUpdate;
class CModeWnd;

class ModeWindowGroups {
public:
    // Asked when the last group has closed: whether the program stays.
    using StaysInTray = std::function<bool()>;
    // Called with each window of a walk; 0 stops the walk.
    using WindowFunction = std::function<BOOL(CModeWnd*)>;

    ModeWindowGroups();
    ~ModeWindowGroups();

    // A new group with its Manage window, shown and in front; browses the
    // path when asked. Null when the window could not be made.
    CModeWnd* OpenManageWindowGroup(const std::wstring& path = {}, BOOL browse = FALSE);
    // A Viewer: unless forced, with "ViewerStartupMode" set, the last shown
    // and enabled Viewer not in its Edit tab; otherwise a new group's.
    CModeWnd* OpenViewerWindowGroup(BOOL forceNewGroup);
    CModeWnd* OpenPhotosWindowGroup();

    // The window of the kind in the group of `window`, made (not yet
    // created as a frame) when missing and `create` is set. Null when the
    // window is in no group.
    CModeWnd* GetOrCreate(ModeKind kind, CModeWnd* window, BOOL create, BOOL& created);
    std::shared_ptr<CAssociatedModes> FindGroup(const CModeWnd* window) const;

    // Calls the function with the first window of the kind of each group;
    // 1 when every window was visited, 0 when the function stopped it.
    BOOL ForEach(ModeKind kind, const WindowFunction& function);
    // Dashboard, Viewer, online, Photos, Manage windows in that order.
    void ForEachModeWindow(const std::function<void(CModeWnd*)>& function);
    // Sends WM_CLOSE to each window of the kind; a window without a window
    // handle stops the walk (0).
    BOOL CloseAll(ModeKind kind);
    // The first window of the kind of each group, in group order.
    std::vector<CModeWnd*> Collect(ModeKind kind) const;
    // Every window of every group, group after group.
    std::vector<CModeWnd*> CollectAllModeWindows() const;
    // The Manage window and then the online window of each group.
    std::vector<CModeWnd*> CollectBrowserViews() const;
    // The foreground Manage window, else the first visible and enabled one.
    CModeWnd* FindActiveBrowser() const;

    // --- operations on all mode windows ---
    // Each visible window: restored when minimised, brought to the
    // foreground and to the top; hidden windows stay hidden.
    void BringModeWindowsToFront();
    void HideAllModeWindows();
    void StartAllModeBarTimers();
    // Appends the visible windows that are not minimised.
    void CollectVisibleModeWindows(std::vector<CModeWnd*>& windows) const;
    // Appends the Manage windows when manageOnly is set, else every window.
    void CollectModeWindowsInto(std::vector<CModeWnd*>& windows, BOOL manageOnly) const;
    int CountVisibleModeWindows() const;
    int CountManageWindows() const { return static_cast<int>(Collect(ModeKind::Manage).size()); }

    // Takes the window out of its group; a group left empty leaves the list.
    void RemoveModeWindow(CModeWnd* window);
    // One window of a group closes: saves the global options, removes the
    // window and applies the exit rule. The caller destroys the window.
    void CloseModeWindow(CModeWnd* window);
    // Whether the window's group may close; no group refuses yet.
    BOOL ConfirmCloseWindowGroup(CModeWnd* window);
    // Destroys every window of the window's group (Dashboard, Viewer,
    // Photos, online, Manage), removes the group, applies the exit rule.
    void CloseWindowGroup(CModeWnd* window);
    // Asks each group to close through its Manage window (else its first
    // window); a group that refused stays and is not asked again here.
    void CloseAllWindowGroups();

    // Gives each other group's window of the sender's mode its own copy of
    // the update, marked relayed.
    void RelayCrossModeUpdate(CModeWnd* sender, const CrossModeUpdate& update);
    // The group's Manage window and online window listen to each other's
    // cross-mode updates; unlinking undoes both sides. Either does nothing
    // while one of the two is missing.
    static void LinkBrowserAndOnlineView(const CAssociatedModes& group);
    static void UnlinkBrowserAndOnlineView(const CAssociatedModes& group);

    bool Empty() const { return m_groups.empty(); }
    std::size_t GroupCount() const { return m_groups.size(); }
    // The first option set of the table, or null; safe on any thread (the
    // option set lives until the program ends).
    COptions* FirstOptions() const { return m_firstOptions.load(std::memory_order_acquire); }

    // The program-wide mode values; a new current value different from the
    // old one makes the old one the previous value.
    int CurrentMode() const { return m_currentMode; }
    int PreviousMode() const { return m_previousMode; }
    void SetCurrentMode(int mode);

    void SetStaysInTray(StaysInTray staysInTray) { m_staysInTray = std::move(staysInTray); }
    // Called when a window or group closes and the program goes on running.
    void SetOnGroupClosed(std::function<void()> onGroupClosed) { m_onGroupClosed = std::move(onGroupClosed); }
    // The catalogue notification handlers that new Manage, Viewer and
    // Photos windows are made with; null until the catalogue notifications
    // start. Attaches the open ones that have none yet.
    void SetNotificationHandlers(CDBNotificationHandlers* handlers);
    // Saves the global options; called before a window or group closes.
    void SetSaveGlobalOptions(std::function<void()> save) { m_saveGlobalOptions = std::move(save); }
    // Called before each new group is made: what the windows of a group
    // need and start-up left for later (the plug-in host) is made there.
    void SetPrepareGroup(std::function<void()> prepare) { m_prepareGroup = std::move(prepare); }

private:
    CModeWnd* CreateWindowGroup(ModeKind kind, std::unique_ptr<COptions> options);
    CModeStandInFrame* MakeWindow(ModeKind kind, COptions* options, const std::shared_ptr<CAssociatedModes>& group);
    // Shows a newly made group's window where the mode windows were last.
    static void ShowNewModeWindow(CModeWnd* window);
    void ApplyExitRule();

    std::vector<std::shared_ptr<CAssociatedModes>> m_groups;
    std::vector<std::unique_ptr<COptions>> m_optionsTable;
    std::atomic<COptions*> m_firstOptions{nullptr};
    int m_currentMode = kModeManage;
    int m_previousMode = kModeManage;
    StaysInTray m_staysInTray;
    std::function<void()> m_onGroupClosed;
    std::function<void()> m_saveGlobalOptions;
    std::function<void()> m_prepareGroup;
    CDBNotificationHandlers* m_handlers = nullptr;
};
