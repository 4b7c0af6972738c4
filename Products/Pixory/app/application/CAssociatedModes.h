#pragma once
// One window group: the mode windows a user switches between, in the order
// they were added, at most one of each kind, and the option set they share.
// A group is reached through shared pointers; the windows are not owned
// (each is destroyed by its own close handling) and neither is the option
// set (the options table of the window groups owns it).
//
// The catalogue-side objects a group also shares (scan managers, thumbnail
// cache, mode-switch state, online manager, geotag map, second-monitor
// window, action controller) come with the subsystems that make them.
#include "app/application/ModeKind.h"

#include <optional>
#include <vector>

class CModeWnd;
class COptions;

// How the group's Viewer was entered: the mode value of the window that
// switched to it (Manage, online, Photos or Dashboard).
struct ModeHandOverRecord {
    int enteredFrom = kModeManage;
};

class CAssociatedModes {
public:
    CAssociatedModes(ModeKind startedBy, COptions* options) : m_modeIndex(startedBy), m_options(options) {}

    BOOL Contains(const CModeWnd* window) const;
    // The group's first window of the kind, or null.
    CModeWnd* First(ModeKind kind) const;
    void Add(CModeWnd* window) { m_windows.push_back(window); }
    // Removes the first equal pointer; false when it was not there.
    bool Remove(const CModeWnd* window);
    bool Empty() const { return m_windows.empty(); }
    const std::vector<CModeWnd*>& Windows() const { return m_windows; }

    // The kind of window that started the group.
    ModeKind ModeIndex() const { return m_modeIndex; }
    COptions* Options() const { return m_options; }

    // Null until a window of another mode first switched to the Viewer.
    const ModeHandOverRecord* HandOver() const { return m_handOver ? &*m_handOver : nullptr; }
    void RecordViewerEntered(int fromMode) { m_handOver = ModeHandOverRecord{fromMode}; }

private:
    std::optional<ModeHandOverRecord> m_handOver;
    std::vector<CModeWnd*> m_windows;
    ModeKind m_modeIndex;
    COptions* m_options;
};
