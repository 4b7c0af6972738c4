#include "app/application/ModeWindowBroadcasts.h"

#include "app/application/CAssociatedModes.h"
#include "app/application/CModeWnd.h"
#include "app/application/ModeWindowGroups.h"
#include "common/diagnostics/DebugTrace.h"
#include "framework/user/Messaging.h"
#include "plugins/components/CIDirRefTable.h"

#include <algorithm>
#include <exception>

namespace {

// The views of each group, then the first Viewer of each group.
std::vector<CModeWnd*> ViewsAndViewers(const ModeWindowGroups& groups)
{
    std::vector<CModeWnd*> targets = groups.CollectBrowserViews();
    const std::vector<CModeWnd*> viewers = groups.Collect(ModeKind::Viewer);
    targets.insert(targets.end(), viewers.begin(), viewers.end());
    return targets;
}

template <typename Call>
void Tell(const std::vector<CModeWnd*>& targets, Call call)
{
    for (CModeWnd* window : targets) {
        if (window)
            call(*window);
    }
}

// One window's folder-watch call; what it throws stays with it.
template <typename Call>
bool Guarded(CModeWnd& window, Call call)
{
    try {
        return call(window);
    } catch (const std::exception& error) {
        DebugTrace(L"Pixory: a window failed to change its folder watch: %hs\n", error.what());
    } catch (...) {
        DebugTrace(L"Pixory: a window failed to change its folder watch\n");
    }
    return false;
}

}  // namespace

std::unique_ptr<CIDirRefTable> CopyEntryTable(const IDirRefTable& entries)
{
    auto copy = std::make_unique<CIDirRefTable>();
    for (int i = 0; i < entries.GetCount(); ++i) {
        if (const CIDirEntryRefCountPtr* entry = entries.GetAt(i))
            copy->Add(*entry);
    }
    return copy;
}

void BroadcastEntriesAdded(ModeWindowGroups& groups, std::wstring folder, const IDirRefTable& entries, DWORD flags)
{
    Tell(ViewsAndViewers(groups), [&](CModeWnd& window) { window.OnEntriesAdded(folder, entries, flags); });
}

void BroadcastEntriesRemoved(ModeWindowGroups& groups, const IDirRefTable& entries)
{
    Tell(ViewsAndViewers(groups), [&](CModeWnd& window) { window.OnEntriesRemoved(entries); });
}

void BroadcastEntriesChanged(ModeWindowGroups& groups, const IDirRefTable& entries, DWORD /*engineFlag*/)
{
    Tell(ViewsAndViewers(groups), [&](CModeWnd& window) {
        if (window.m_hWnd)
            PostOwned(window.m_hWnd, WM_ENTRIES_CHANGED, 0, CopyEntryTable(entries));
    });
}

void BroadcastEntrySwapped(ModeWindowGroups& groups, std::wstring oldPath, std::wstring newPath)
{
    Tell(ViewsAndViewers(groups), [&](CModeWnd& window) { window.OnEntrySwapped(oldPath, newPath); });
}

void BroadcastEntriesReplaced(ModeWindowGroups& groups, const PathReplacementMap& replacements)
{
    BOOL rescan = TRUE;
    Tell(ViewsAndViewers(groups), [&](CModeWnd& window) { window.OnEntriesReplaced(replacements, rescan); });
}

void BroadcastEntryAnnounced(ModeWindowGroups&, std::wstring path)
{
    DebugTrace(L"Entry announced without a catalogue: %ls\n", path.c_str());
}

void BroadcastPathsRenamed(ModeWindowGroups& groups, const PathReplacementMap& renames)
{
    Tell(ViewsAndViewers(groups), [&](CModeWnd& window) { window.OnPathsRenamed(renames); });
}

void RefreshAllBrowserViews(ModeWindowGroups& groups)
{
    Tell(groups.CollectBrowserViews(), [](CModeWnd& window) { window.RefreshView(); });
}

void StopBrowsingEverywhere(ModeWindowGroups& groups)
{
    Tell(groups.CollectBrowserViews(), [](CModeWnd& window) {
        if (window.StopBrowsing())
            window.SetBrowsingStopped(true);
    });
}

void ResumeStoppedBrowsing(ModeWindowGroups& groups)
{
    Tell(groups.CollectBrowserViews(), [](CModeWnd& window) {
        if (window.BrowsingStopped()) {
            window.Rebrowse();
            window.SetBrowsingStopped(false);
        }
    });
}

void SuspendFolderWatches(ModeWindowGroups& groups, const std::wstring& folder, std::vector<CModeWnd*>& suspended)
{
    Tell(groups.Collect(ModeKind::Manage), [&](CModeWnd& window) {
        if (Guarded(window, [&](CModeWnd& w) { return w.SuspendFolderWatch(folder) != FALSE; }))
            suspended.push_back(&window);
    });
}

void ResumeFolderWatches(ModeWindowGroups& groups, const std::wstring& folder,
                         const std::vector<CModeWnd*>& suspended)
{
    // The list was made before a file operation that may have closed
    // windows: only those still open are asked.
    const std::vector<CModeWnd*> open = groups.Collect(ModeKind::Manage);
    for (CModeWnd* window : suspended) {
        if (!window || std::find(open.begin(), open.end(), window) == open.end())
            continue;
        Guarded(*window, [&](CModeWnd& w) {
            w.ResumeFolderWatch(folder);
            return true;
        });
    }
}

void NotifyVolumeChanged(ModeWindowGroups& groups, const std::wstring& oldPath, const std::wstring& newPath)
{
    Tell(groups.Collect(ModeKind::Manage), [&](CModeWnd& window) { window.OnVolumeChanged(oldPath, newPath); });
}

void ClosePrivateFolders(ModeWindowGroups& groups)
{
    Tell(groups.Collect(ModeKind::Manage), [](CModeWnd& window) { window.ClosePrivateFolder(); });
}

CModeWnd* FindStartedOnlineFrame(const ModeWindowGroups& groups)
{
    for (CModeWnd* window : groups.Collect(ModeKind::Online)) {
        if (window && window->HasLeftStartView())
            return window;
    }
    return nullptr;
}

CModeWnd* FindPrimaryOnlineFrame(const ModeWindowGroups& groups)
{
    for (CModeWnd* window : groups.Collect(ModeKind::Online)) {
        if (window && !window->IsSecondaryOnlineFrame())
            return window;
    }
    return nullptr;
}

const ModeHandOverRecord* GetModeHandOverRecord(const ModeWindowGroups& groups, const CModeWnd* window)
{
    const auto group = groups.FindGroup(window);
    return group ? group->HandOver() : nullptr;
}
