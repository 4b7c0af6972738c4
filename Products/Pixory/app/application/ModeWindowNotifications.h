#pragma once
// What the broadcasts over all mode windows ask of a Manage-type view or a
// Viewer when files, folders or the catalogue change. The defaults do
// nothing: a mode that shows no catalogue items has nothing to update.
#include "platform/WinTypes.h"

#include <map>
#include <string>

class IDirRefTable;

// Old path to new path, for renamed folders and replaced entries.
using PathReplacementMap = std::map<std::wstring, std::wstring>;

class ModeWindowNotifications {
public:
    // The folder gained the entries.
    virtual void OnEntriesAdded(const std::wstring& /*folder*/, const IDirRefTable& /*entries*/, DWORD /*flags*/) {}
    virtual void OnEntriesRemoved(const IDirRefTable& /*entries*/) {}
    virtual void OnEntrySwapped(const std::wstring& /*oldPath*/, const std::wstring& /*newPath*/) {}
    // `rescan` is shared by every window of one broadcast; the window that
    // takes the replacements up clears it, so only the first one rescans.
    virtual void OnEntriesReplaced(const PathReplacementMap& /*replacements*/, BOOL& /*rescan*/) {}
    virtual void OnPathsRenamed(const PathReplacementMap& /*renames*/) {}
    // The entry of a volume root changed.
    virtual void OnVolumeChanged(const std::wstring& /*oldPath*/, const std::wstring& /*newPath*/) {}
    virtual void RefreshView() {}
    // TRUE when a running browse was cancelled.
    virtual BOOL StopBrowsing() { return FALSE; }
    virtual void Rebrowse() {}
    // TRUE when the window watched the folder and stopped doing so.
    virtual BOOL SuspendFolderWatch(const std::wstring& /*folder*/) { return FALSE; }
    virtual void ResumeFolderWatch(const std::wstring& /*folder*/) {}
    virtual void ClosePrivateFolder() {}
    // Online windows: whether the window has left its start view, and
    // whether it is a second online window of its group.
    virtual bool HasLeftStartView() const { return false; }
    virtual bool IsSecondaryOnlineFrame() const { return false; }

protected:
    ~ModeWindowNotifications() = default;
};
