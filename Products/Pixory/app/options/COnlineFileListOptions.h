#pragma once
// Sorting, view mode, columns and warnings of the online mode window's file
// list. It keeps a reference to the window group's file-list group, whose
// full-row selection it reports.
//
// The columns are stored directly under the group's key; a list stored under
// the "OflColumns" sub-key is read when the key itself holds none.
// Stored counts above kMaxStoredColumns are taken as damage: the list then
// gets the default columns.
#include "app/options/CLockedRef.h"
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <vector>

class CFileListOptions;

class COnlineFileListOptions : public COptionsTemplate {
public:
    struct Column {
        LONG tag = -1;
        LONG group = -1;
        LONG width = 0;
        bool operator==(const Column&) const = default;
    };

    static constexpr LONG kMaxStoredColumns = 256;

    COnlineFileListOptions(const wchar_t* keyPath, const CLockedRef<CFileListOptions>& base);
    ~COnlineFileListOptions() override;

    void Load() override;
    void Save() override;
    // The columns stay.
    void Reset() override;

    // Appends the four default columns and their order.
    void SetDefaultColumns();
    // The file-list group's "FullRowSelect", read under that group's lock.
    LONG IsFullRowSelect() const;

    LONG OflSortField = 4;
    bool OflSortOrder = true;
    LONG OflViewMode = 0;
    std::vector<Column> Columns;
    std::vector<LONG> ColumnOrder;
    bool OflShowDataTransferWarning = true;
    LONG OflImageHighlighting = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    void ReadColumns(const CRegistryKey& key);

    CLockedRef<CFileListOptions> m_base;
};
