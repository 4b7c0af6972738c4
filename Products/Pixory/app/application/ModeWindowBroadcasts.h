#pragma once
// Broadcasts of file-system and catalogue changes to the mode windows of
// every window group, and the queries over them. The views are the Manage
// window and then the online window of each group; where a broadcast also
// reaches the Viewers, the first Viewer of each group follows, after all
// views. Each operation takes its snapshot first, so windows that close
// meanwhile do not disturb the walk. Main thread only.
//
// The background engine, which also hears of removed and changed entries,
// and the catalogue, which makes an entry from an announced path, are not
// there yet: their steps are left out (an announced path reaches no
// window until the catalogue can make its entry).
#include "app/application/ModeWindowNotifications.h"

#include <memory>
#include <string>
#include <vector>

class CIDirRefTable;
class CModeWnd;
class ModeWindowGroups;
struct ModeHandOverRecord;

// Posted to each view and Viewer; lParam is a table of its own, which the
// receiver adopts (AdoptPosted) and frees. A table whose window is gone is
// freed by the message queue.
constexpr UINT WM_ENTRIES_CHANGED = 20148;
constexpr UINT WM_ENTRY_ANNOUNCED = 20149;

// A new table holding a further reference to each of the entries.
std::unique_ptr<CIDirRefTable> CopyEntryTable(const IDirRefTable& entries);

void BroadcastEntriesAdded(ModeWindowGroups& groups, std::wstring folder, const IDirRefTable& entries, DWORD flags);
void BroadcastEntriesRemoved(ModeWindowGroups& groups, const IDirRefTable& entries);
void BroadcastEntriesChanged(ModeWindowGroups& groups, const IDirRefTable& entries, DWORD engineFlag);
void BroadcastEntrySwapped(ModeWindowGroups& groups, std::wstring oldPath, std::wstring newPath);
void BroadcastEntriesReplaced(ModeWindowGroups& groups, const PathReplacementMap& replacements);
void BroadcastEntryAnnounced(ModeWindowGroups& groups, std::wstring path);
void BroadcastPathsRenamed(ModeWindowGroups& groups, const PathReplacementMap& renames);

// Views only.
void RefreshAllBrowserViews(ModeWindowGroups& groups);
// Every view stops its running browse; a view that had one is marked.
void StopBrowsingEverywhere(ModeWindowGroups& groups);
// Every marked view browses again and loses the mark.
void ResumeStoppedBrowsing(ModeWindowGroups& groups);

// Manage windows. The windows that stopped watching the folder are added
// to `suspended`; a window that throws is passed over.
void SuspendFolderWatches(ModeWindowGroups& groups, const std::wstring& folder, std::vector<CModeWnd*>& suspended);
// Windows of the list that have closed since are passed over.
void ResumeFolderWatches(ModeWindowGroups& groups, const std::wstring& folder,
                         const std::vector<CModeWnd*>& suspended);
void NotifyVolumeChanged(ModeWindowGroups& groups, const std::wstring& oldPath, const std::wstring& newPath);
void ClosePrivateFolders(ModeWindowGroups& groups);

// The first online window that has left its start view, or null.
CModeWnd* FindStartedOnlineFrame(const ModeWindowGroups& groups);
// The first online window that is not a group's second one, or null.
CModeWnd* FindPrimaryOnlineFrame(const ModeWindowGroups& groups);
// The hand-over record of the window's group; null when the window is in
// no group or its Viewer was never entered from another mode (Manage).
const ModeHandOverRecord* GetModeHandOverRecord(const ModeWindowGroups& groups, const CModeWnd* window);
