#include "pluginsui/PlugInSettingsSheet.h"

#include "common/text/ResourceStrings.h"
#include "framework/afx/CPropertySheet.h"
#include "plugins/manager/PlugInManager.h"

#include <memory>
#include <vector>

INT_PTR ShowPlugInSettingsSheet(PlugInManager& manager, HMODULE resourceModule, HWND parent,
                                PlugInHelpFunction help, std::int32_t familyMask)
{
    std::int32_t opened = 0;
    std::vector<std::unique_ptr<CPlugInSettingsPage>> pages;
    for (std::int32_t bit : {kFamilyDecoder, kFamilyEncoder, kFamilyArchive, kFamilyDevice, kFamilyCommand,
                             kFamilyPane})
        if (familyMask & bit)
            pages.push_back(std::make_unique<CPlugInSettingsPage>(
                manager, PlugInSettingsPageRecord{resourceModule, help, bit, &opened}));
    if (pages.empty())
        return -1;

    wchar_t caption[81] = {};
    LoadResourceString(resourceModule, 6767, caption, 81);
    CPropertySheet sheet(caption, CWnd::FromHandle(parent));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    for (const auto& page : pages)
        sheet.AddPage(page.get());

    const bool ignoreBefore = manager.IsIgnoreFileExtension();
    const INT_PTR result = sheet.DoModal();
    manager.SortFamilyTables();
    if (result == IDOK && manager.IsIgnoreFileExtension() != ignoreBefore)
        manager.WriteIgnoreFileExtension();
    return result;
}
