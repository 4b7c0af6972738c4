#pragma once
// The base frame of every mode window. It carries what all modes share:
// the switch commands of the mode bar (29219 to 29225), the exit command
// 2030, the close of the whole window group, the one placement
// "ModeWndPos" that a switch hands from window to window, and the marker
// in the window's user data by which worker-thread prompts find an owner.
//
// It derives from the framework's CFrameWnd until the kit's docking frame
// is there; the docking bars of a mode come with that frame.
#include "app/application/CrossModeNotificationFilter.h"
#include "app/application/ModeKind.h"
#include "app/application/ModeWindowNotifications.h"
#include "common/observers/Observable.h"
#include "framework/afx/CFrameWnd.h"

#include <memory>

class CDBNotificationHandlers;
class COptions;
class ModeWindowGroups;

// Worker-thread prompts take the first top-level window holding this value
// in its user data as their owner.
constexpr LONG_PTR kModeWindowMarker = 0xDEADBEEF;
// The shared placement of the mode windows under the product key.
constexpr wchar_t kModeWindowPlacementValue[] = L"ModeWndPos";

class CModeWnd : public CFrameWnd, public ModeWindowNotifications {
    DECLARE_MESSAGE_MAP()
public:
    CModeWnd(ModeWindowGroups& groups, COptions* options) : m_groups(groups), m_options(options) {}
    ~CModeWnd() override;

    // The catalogue notification handlers the window was made with, or null.
    CDBNotificationHandlers* GetNotificationHandlers() const { return m_handlers; }
    // The window receives catalogue updates from now on (once its frame
    // exists); it leaves the handlers' list when it is destroyed.
    void SetNotificationHandlers(CDBNotificationHandlers* handlers);

    virtual ModeKind Kind() const = 0;
    // The option set of the window's group.
    virtual COptions* GetOptions() { return m_options; }
    // Forgets the group's second-monitor window; none exists yet.
    virtual void DetachSecondMonitorWindow() {}
    // The window's mode bar (a child with id 29217), or null.
    virtual CWnd* GetModeBar();
    // Starts the mode bar's message poll timers.
    virtual void StartModeBarTimers();
    // Creates the frame window of a newly made mode window.
    virtual BOOL CreateFrame(CWnd* parent) = 0;

    // Creates the frame and marks it for worker-thread prompts; a window
    // whose frame was made is ready to be shown.
    BOOL LoadModeFrame(CWnd* parent = nullptr);
    // Switches the group to the mode (a program-wide mode value): the
    // placement passes to the target, which is made when missing, shown
    // and activated; this window hides. False when the target could not be
    // made; this window then stays.
    BOOL SwitchToMode(int modeNumber);
    // The mode value this window shows now.
    virtual int CurrentModeNumber() const = 0;

    // Called when a switch makes this window the one shown, with the mode
    // asked for (the Viewer picks its tab from it).
    virtual void OnModeActivated(int modeNumber);
    // Saves what the window keeps when its group closes.
    virtual void SaveCloseState() {}

    // The window's own notifications, which its panes and the other view of
    // its group observe.
    Observable& ModeObservable() { return m_observable; }
    // Notifies the window's observers; a cross-mode update not relayed yet
    // also reaches the windows of the same mode in the other groups, each as
    // its own copy marked relayed. 1.
    INT NotifyModeObservers(UpdateType* update);
    // The filter through which the group's other Manage-type view passes
    // its cross-mode updates on to this one; made on first use.
    CrossModeNotificationFilter& CrossModeFilter();

    // Set while a browse this window ran was stopped for a file operation
    // and waits to be run again.
    bool BrowsingStopped() const { return m_browsingStopped; }
    void SetBrowsingStopped(bool stopped) { m_browsingStopped = stopped; }

protected:
    void OnModeCommand(UINT id);
    void OnExitCommand();
    void OnClose();
    void OnDestroy();
    int OnCreate(CREATESTRUCTW* cs);
    void OnSize(UINT type, int cx, int cy);

    ModeWindowGroups& m_groups;

private:
    void PlaceModeBar();

    COptions* m_options;
    CDBNotificationHandlers* m_handlers = nullptr;
    CWnd* m_modeBar = nullptr;
    bool m_browsingStopped = false;
    Observable m_observable;
    // Declared after the observable: it goes first and detaches itself.
    std::unique_ptr<CrossModeNotificationFilter> m_crossModeFilter;
};
