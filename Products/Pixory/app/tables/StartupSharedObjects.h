#pragma once
// Program-wide objects that start-up makes empty (or with fixed contents) for
// the windows of one subsystem to share, each on first use and destroyed at
// exit. The owning subsystems fill and use them; where an object is shared
// between threads, its owner guards it unless it says so here.
//
// Element types of those subsystems are only declared here.
#include "common/containers/SharedSingletonHolder.h"
#include "common/registry/RegKeyMonitor.h"
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CPixoryToolBar;
class CColorLabelMapper;
class TaskPaneDataFactory;
class PixoryStatesFactory;
class CSenderProcessManager;
class CPhotosGroupingListCtrl;
class CGroupingListCtrl;
struct FileTypeEntry;

// Every tool bar adds itself when constructed and removes itself when
// destroyed. User-interface thread only.
std::vector<CPixoryToolBar*>& RegisteredToolBars();

// With the profile name, the registry section of a docking pane's saved state.
inline constexpr wchar_t kDockingPaneStateSection[] = L"PixoryDockingControlBar";

// Filled by their owners at start-up.
SharedSingletonHolder<CColorLabelMapper>& ColorLabelMapperHolder();
SharedSingletonHolder<TaskPaneDataFactory>& TaskPaneStateFactoryHolder();
SharedSingletonHolder<PixoryStatesFactory>& PaneStateFactoryHolder();
SharedSingletonHolder<CSenderProcessManager>& CompanionProgramLinkHolder();

// The properties pane's field texts: by position, the metadata field shown
// there and its text; all 0 and "" at start. User-interface thread only.
struct FieldTextRecord
{
    DWORD fieldId = 0;
    std::wstring text;
};
constexpr int kFieldTextRecordCount = 526;
std::array<FieldTextRecord, kFieldTextRecordCount>& FieldTextTable();

// Start-up's registry watcher with its list and text. Start-up stops the
// monitor before exit.
struct StartupRegistryWatcher
{
    RegKeyMonitor monitor;
    StringTable list;
    std::wstring text;
};
StartupRegistryWatcher& SharedStartupRegistryWatcher();

// The browser's file-type lookups, by image type and by file extension; take
// `lock` for any access.
struct FileTypeTables
{
    static constexpr std::size_t kBuckets = 199;

    std::mutex lock;
    std::unordered_map<DWORD, FileTypeEntry*> byImageType{kBuckets};
    std::unordered_map<std::wstring, FileTypeEntry*> byExtension{kBuckets};
};
FileTypeTables& SharedFileTypeTables();

// The Photos mode's and the file list's grouping list controls, each
// recorded while it exists. User-interface thread only.
std::vector<CPhotosGroupingListCtrl*>& PhotosListControls();
std::vector<CGroupingListCtrl*>& FileListControls();

// The viewer panes' snapshot records, looked up by item. Emptying the
// registry first asks every record to detach itself. User-interface thread
// only.
class SnapshotRecord
{
public:
    virtual ~SnapshotRecord() = default;
    virtual const void* Item() const = 0;
    virtual void Detach() = 0;
};

class SnapshotRegistry
{
public:
    ~SnapshotRegistry() { Clear(); }

    void Add(std::unique_ptr<SnapshotRecord> record);
    // The first record of the item, or null.
    SnapshotRecord* Find(const void* item) const;
    std::unique_ptr<SnapshotRecord> Remove(const void* item);
    void Clear();
    std::size_t Count() const { return records_.size(); }

private:
    std::vector<std::unique_ptr<SnapshotRecord>> records_;
};
SnapshotRegistry& SharedSnapshotRegistry();

// The Dashboard's four texts, empty at start.
std::array<std::wstring, 4>& DashboardTexts();
