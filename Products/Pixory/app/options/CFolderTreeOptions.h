#pragma once
// The folder tree's easy-select boxes and their tooltip, its mode, the move
// confirmation and the overlay of excluded folders.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

class CFolderTreeOptions : public COptionsTemplate {
public:
    explicit CFolderTreeOptions(const wchar_t* keyPath);
    ~CFolderTreeOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    LONG ShowFolderTreeEasySelect = 1;
    LONG EnableFolderTreeEasySelectTooltip = 1;
    LONG FolderTreeMode = 0;
    LONG FolderTreeConfirmMove = 0;
    LONG FolderTreeShowExcludedOverlay = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
