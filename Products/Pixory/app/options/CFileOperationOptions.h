#pragma once
// The open dialog, delete confirmations and the recycle bin, the rename
// separator, the clipboard save format, what saving under a new name and
// copying carry along, and the private-folder move warning.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CFileOperationOptions : public COptionsTemplate {
public:
    explicit CFileOperationOptions(const wchar_t* keyPath);
    ~CFileOperationOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    LONG ShowOpenPreview = 1;
    LONG OpenDefFilter = 0;
    std::wstring OpenFolder;
    LONG ConfirmDelete = 1;
    LONG UseRecycleBin = 1;
    LONG ConfirmDirectoryDelete = 1;
    LONG ConfirmReadOnly = 1;
    // One 16-bit character; stored as its code.
    wchar_t RenameSeparator = L'_';
    LONG SaveClipFormatID = 0;
    LONG SASEmbedColorProfile = 1;
    LONG ShowMoveToPrivateFolderWarning = 1;
    LONG SaveAsPreserveDBInfo = 1;
    LONG CopyPreserveDBInfo = 1;
    LONG SaveAsPreserveMetadata = 1;
    // Read from the machine-wide product key when the user's key has none.
    LONG SaveOriginals = 1;
    LONG SaveAsPreserveDevelopSettings = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
