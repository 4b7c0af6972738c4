#pragma once
// A mode window while its subsystem is not there: an empty frame of the
// program's title with the mode bar, which names its mode in its client
// area and answers the requests a command line sends to that mode. Each
// request is written to the debug trace, so that a person and the tests
// can see what arrived; nothing is opened or browsed yet.
#include "app/application/CModeWnd.h"

#include <string>
#include <vector>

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

    // --- the broadcasts' notifications: each is traced and noted ---
    void OnEntriesAdded(const std::wstring& folder, const IDirRefTable& entries, DWORD flags) override;
    void OnEntriesRemoved(const IDirRefTable& entries) override;
    void OnEntrySwapped(const std::wstring& oldPath, const std::wstring& newPath) override;
    // A Manage window takes the replacements up (and clears the flag).
    void OnEntriesReplaced(const PathReplacementMap& replacements, BOOL& rescan) override;
    void OnPathsRenamed(const PathReplacementMap& renames) override;
    void OnVolumeChanged(const std::wstring& oldPath, const std::wstring& newPath) override;
    // A Manage window watches the folder it shows.
    BOOL SuspendFolderWatch(const std::wstring& folder) override;
    void ResumeFolderWatch(const std::wstring& folder) override;
    // What the window was told, oldest first, as it was traced.
    const std::vector<std::wstring>& Notes() const { return m_notes; }

protected:
    void OnPaint();
    LRESULT OnViewerOpenRequest(WPARAM, LPARAM request);
    LRESULT OnDeviceRequest(WPARAM, LPARAM request);
    LRESULT OnOfflineDiscRequest(WPARAM, LPARAM request);
    LRESULT OnEntriesChanged(WPARAM, LPARAM table);
    LRESULT OnEntryAnnounced(WPARAM, LPARAM table);

private:
    void Note(std::wstring note);

    ModeKind m_kind;
    std::wstring m_folder;
    bool m_watching = false;
    std::vector<std::wstring> m_notes;
    // The Viewer's tab: View, Develop or Edit.
    int m_viewerMode = kModeView;
};
