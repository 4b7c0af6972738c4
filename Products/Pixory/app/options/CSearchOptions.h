#pragma once
// The state of the search pane and its quick, basic and advanced dialogs. The
// three flag words are bit sets that the search dialogs interpret.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

class CSearchOptions : public COptionsTemplate {
public:
    explicit CSearchOptions(const wchar_t* keyPath);
    ~CSearchOptions() override;

    void Load() override;
    void Save() override;
    // Leaves every value as it is.
    void Reset() override;

    LONG SearchQuickFlags = 0x5D;
    LONG SearchBasicFlags = 3;
    LONG SearchType = 0;
    LONG SearchPaneFlags = 7;
    LONG SearchUseBrowserSettings = 1;
    LONG SearchFastDBSearch = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
