#pragma once
// The category and keyword trees: easy-select and match switches,
// confirmations, the expanded first-level nodes, icons and assign buttons, the
// prompts of the special categories, the burn-image folder and the block of
// commonly-used categories (which belongs to the tree and is stored unread).
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CCategoryTreeOptions : public COptionsTemplate {
public:
    explicit CCategoryTreeOptions(const wchar_t* keyPath);
    ~CCategoryTreeOptions() override;

    void Load() override;
    void Save() override;
    // Keeps the match switches and the commonly-used block.
    void Reset() override;

    // The roaming application-data folder followed by "Zvk Systems/Pixory";
    // empty when that folder is unknown.
    static std::wstring DefaultBurnImageLocation();

    LONG ShowCategoryTreeEasySelect = 1;
    LONG EnableCategoryTreeEasySelectTooltip = 1;
    LONG CategoryTreeMatchAll = 0;
    LONG KeywordTreeMatchAll = 0;
    LONG CategoryTreeSavedSearchesMatchAll = 0;
    LONG CategoryTreeIncludeSubCategories = 0;
    LONG CategoryConfirmDelWithAssigned = 1;
    LONG CategoryConfirmDelWithSubDirs = 1;
    LONG CategoryConfirmFileRemoval = 1;
    LONG CategoryShowIcons = 1;
    LONG CategoryShowAssignButtons = 0;
    std::wstring CategoryBurnImageLocation;
    // One bit per first-level node.
    LONG CategoryExpandedStates = 127;
    LONG ShowImageWellDlg = 1;
    LONG ShowUncategorizedDlg = 1;
    LONG ShowUnratedDlg = 1;
    LONG ShowUnlabeledDlg = 1;
    // The block's length in bytes as stored; Save writes at most the bytes
    // the block holds.
    LONG CommonlyUsedSize = 0;
    std::vector<BYTE> CommonlyUsedSizeBytes;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
