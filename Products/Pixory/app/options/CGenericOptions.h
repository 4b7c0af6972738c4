#pragma once
// The option group of general behaviour: context lock, wallpaper, the shell
// context menu, the auto-rotate warnings, the theme name and the layout of
// the properties pane. It saves itself when deleted.
#include "app/options/CCustomPropertyData.h"
#include "app/options/COptionsTemplate.h"
#include "common/containers/Table.h"
#include "platform/WinTypes.h"

#include <string>

class CGenericOptions : public COptionsTemplate {
public:
    // Stored layouts longer than this are cut to it when loaded, so that a
    // damaged count never drives the load.
    static constexpr LONG kMaxPropertyEntries = 1000;

    explicit CGenericOptions(const wchar_t* keyPath);
    ~CGenericOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    LONG LockContext = 1;
    LONG StretchWallpaper = 1;
    LONG ShowShellContextAsDefault = 0;
    LONG AutoRotateBrowserWarning = 1;
    LONG AutoRotateViewerWarning = 1;
    std::wstring Theme;
    // Owns its entries.
    Table<CCustomPropertyData> PropertyList;
    LONG PropertyPaneInfoCount = -1;
    std::wstring PropertyPaneTitle;
    LONG PropertyPaneHeaderRow1 = 1;
    LONG PropertyPaneHeaderRow2 = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    void LoadStoredLayout(const CRegistryKey& key);
    void UseDefaultLayout();
};

// A copy of the group's theme name.
std::wstring GetGenericOptionsTheme(const CGenericOptions& options);
