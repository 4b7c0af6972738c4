#pragma once
// The folders and switches of the catalogue scan wizard.
//
// Each folder is numbered in the registry by its place in the list. Saving
// removes the whole stored list first, so that a shorter list leaves no stale
// folders behind; a folder without an item-id list is not stored at all.
#include "app/options/COptionsTemplate.h"
#include "common/containers/Table.h"
#include "platform/WinTypes.h"

#include <vector>

class CScannerOptions : public COptionsTemplate {
public:
    struct ScannerFolder {
        // The folder's item-id list in its stored form; empty for none.
        std::vector<BYTE> folder;
        LONG rescan = 0;
        LONG subfolders = 1;
    };

    explicit CScannerOptions(const wchar_t* keyPath);
    ~CScannerOptions() override;

    void Load() override;
    void Save() override;
    // Leaves every value as it is.
    void Reset() override;

    // Owns its folders.
    Table<ScannerFolder> ScanFolders;
    LONG BuildThumbnails = 1;
    LONG IncludeArchives = 0;
    LONG ImagesOnly = 1;
    LONG ImportOrgInfo = 1;
    LONG CreateRip = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    OptionsValueSnapshot Snapshot();
    void RemoveStoredFolders(CRegistryKey& key);

    OptionsValueSnapshot m_synced;
};
