#pragma once
// A mode window while its subsystem is not there: an empty frame of the
// program's title with the mode bar, which names its mode in its client
// area and answers the requests a command line sends to that mode. Each
// request is written to the debug trace, so that a person and the tests
// can see what arrived; nothing is opened or browsed yet.
#include "app/application/CModeWnd.h"

#include <string>

class CModeStandInFrame : public CModeWnd {
    DECLARE_MESSAGE_MAP()
public:
    CModeStandInFrame(ModeWindowGroups& groups, COptions* options, ModeKind kind)
        : CModeWnd(groups, options), m_kind(kind)
    {
    }

    ModeKind Kind() const override { return m_kind; }
    BOOL CreateFrame(CWnd* parent) override;
    int CurrentModeNumber() const override;
    void OnModeActivated(int modeNumber) override;

    // Manage: shows the folder (an empty path keeps the current one).
    void BrowseToPath(const std::wstring& path);
    // Manage: browses to the file's folder and selects it.
    void SelectEntry(const std::wstring& path);
    // Viewer: follows the files of a synchronised folder; there is no
    // folder synchronisation yet, so it never starts.
    BOOL StartFolderSync(const std::wstring& path);
    bool IsInEditTab() const { return m_viewerMode == kModeEdit; }

protected:
    void OnPaint();
    LRESULT OnViewerOpenRequest(WPARAM, LPARAM request);
    LRESULT OnDeviceRequest(WPARAM, LPARAM request);
    LRESULT OnOfflineDiscRequest(WPARAM, LPARAM request);

private:
    ModeKind m_kind;
    // The Viewer's tab: View, Develop or Edit.
    int m_viewerMode = kModeView;
};
