#include "app/tables/StartupSharedObjects.h"

#include <algorithm>

std::vector<CPixoryToolBar*>& RegisteredToolBars()
{
    static std::vector<CPixoryToolBar*> toolBars = [] {
        std::vector<CPixoryToolBar*> list;
        list.reserve(10);
        return list;
    }();
    return toolBars;
}

SharedSingletonHolder<CColorLabelMapper>& ColorLabelMapperHolder()
{
    static SharedSingletonHolder<CColorLabelMapper> holder;
    return holder;
}

SharedSingletonHolder<TaskPaneDataFactory>& TaskPaneStateFactoryHolder()
{
    static SharedSingletonHolder<TaskPaneDataFactory> holder;
    return holder;
}

SharedSingletonHolder<PixoryStatesFactory>& PaneStateFactoryHolder()
{
    static SharedSingletonHolder<PixoryStatesFactory> holder;
    return holder;
}

SharedSingletonHolder<CSenderProcessManager>& CompanionProgramLinkHolder()
{
    static SharedSingletonHolder<CSenderProcessManager> holder;
    return holder;
}

std::array<FieldTextRecord, kFieldTextRecordCount>& FieldTextTable()
{
    static std::array<FieldTextRecord, kFieldTextRecordCount> table;
    return table;
}

StartupRegistryWatcher& SharedStartupRegistryWatcher()
{
    static StartupRegistryWatcher watcher;
    return watcher;
}

FileTypeTables& SharedFileTypeTables()
{
    static FileTypeTables tables;
    return tables;
}

std::vector<CPhotosGroupingListCtrl*>& PhotosListControls()
{
    static std::vector<CPhotosGroupingListCtrl*> controls;
    return controls;
}

std::vector<CGroupingListCtrl*>& FileListControls()
{
    static std::vector<CGroupingListCtrl*> controls;
    return controls;
}

void SnapshotRegistry::Add(std::unique_ptr<SnapshotRecord> record)
{
    if (record)
        records_.push_back(std::move(record));
}

SnapshotRecord* SnapshotRegistry::Find(const void* item) const
{
    for (const auto& record : records_)
        if (record->Item() == item)
            return record.get();
    return nullptr;
}

std::unique_ptr<SnapshotRecord> SnapshotRegistry::Remove(const void* item)
{
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [item](const auto& record) { return record->Item() == item; });
    if (found == records_.end())
        return nullptr;
    std::unique_ptr<SnapshotRecord> record = std::move(*found);
    records_.erase(found);
    return record;
}

void SnapshotRegistry::Clear()
{
    // Detaching may reach back into the registry; work on the taken list.
    std::vector<std::unique_ptr<SnapshotRecord>> records = std::move(records_);
    records_.clear();
    for (const auto& record : records)
        record->Detach();
}

SnapshotRegistry& SharedSnapshotRegistry()
{
    static SnapshotRegistry registry;
    return registry;
}

std::array<std::wstring, 4>& DashboardTexts()
{
    static std::array<std::wstring, 4> texts;
    return texts;
}
