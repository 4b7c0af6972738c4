#pragma once
// The Manage window while the real one is not there: an empty frame with
// the program's title that tells its window groups when it goes.
#include "framework/afx/CFrameWnd.h"

class ModeWindowGroups;

class CManageStandInFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    explicit CManageStandInFrame(ModeWindowGroups& groups) : m_groups(groups) {}

protected:
    void OnDestroy();
    // The frame has no pane yet: its client area is painted plain.
    void OnPaint();

private:
    ModeWindowGroups& m_groups;
};
