#pragma once
// The disc-burning basket: its welcome page, warnings, temporary and
// load/save folders, pane proportions, how offline discs are recognised, and
// the option group of the basket's own file list, which lives beside the
// basket's values on the basket's key and is owned by this group.
#include "app/options/CLockedRef.h"
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CFileListOptions;

class CBurnBasketOptions : public COptionsTemplate {
public:
    explicit CBurnBasketOptions(const wchar_t* keyPath);
    ~CBurnBasketOptions() override;

    // Also hands the identification mode to the offline-disc code.
    void Load() override;
    // Also saves the basket's file-list group when it exists.
    void Save() override;
    // Leaves the pane ratio and the file-list group alone.
    void Reset() override;

    // Makes and loads the basket's file-list group on first use. The caller
    // holds this group's lock and reaches the file list through its own guard.
    CLockedRef<CFileListOptions> GetFileListOptions();
    bool HasFileListOptions() const { return !m_fileList.IsEmpty(); }

    // The per-user local data folder followed by
    // "Zvk Systems/Burn Basket/100Wqt"; empty when that folder is unknown.
    static std::wstring DefaultTempFolder();

    // 0 by volume label, 1 by volume serial number, 2 by both.
    LONG ShelfcaseIdMode = 1;
    LONG BurnBasketShowWelcomePage = 1;
    std::wstring BurnBasketTempFolder;
    LONG ViewerWarning = 1;
    // Stored together as one 8-byte value.
    LONG PaneSizeRatio[2] = {2, 8};
    LONG ShowOptions = 0;
    LONG IncludeCatalog = 1;
    std::wstring BurnBasketLoadSaveFolder;
    LONG ShowMultiSessionWarning = 1;
    LONG ShowAssociatedFilesWarning = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    void SaveFileList();

    CLockedRef<CFileListOptions> m_fileList;
};
