#include "app/options/CEditModeOptions.h"

#include "OptionsDwordCases.h"
#include "OptionsTestRegistry.h"
#include "app/options/COptions.h"

#include "platform/CodePages.h"

#include <gtest/gtest.h>

namespace {

using namespace options_test;
using X = CEditModeOptions;

const DwordCase<X> kEditModeCases[] = {
    {L"ShowEditModeIcons", &X::ShowEditModeIcons, 1, 1},
    {L"SaveZVKCFilesAs16Bits", &X::SaveZVKCFilesAs16Bits, 0, 0},
    {L"UsePrimaryGPU", &X::UsePrimaryGPU, 0, 0},
};

std::vector<std::wstring> Strings(const StringTable& table)
{
    std::vector<std::wstring> out;
    for (const wchar_t* s : table)
        out.emplace_back(s ? s : L"(null)");
    return out;
}

class CEditModeOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;

    std::wstring PluginFolder() const
    {
        return Utf8ToWide((m_registry.Home().Home() / ".local/share/Zvk Systems/3rd Party Plugins").string());
    }

    static void RegisterPhotoshop(const wchar_t* version, const wchar_t* pluginPath)
    {
        std::wstring key = std::wstring(L"SOFTWARE\\Adobe\\Photoshop\\") + version;
        if (pluginPath)
            OptionsTestRegistry::Write(HKEY_LOCAL_MACHINE, key.c_str(), L"PluginPath", REG_SZ,
                                       OptionsTestRegistry::StringBytes(pluginPath));
        else
            OptionsTestRegistry::Write(HKEY_LOCAL_MACHINE, key.c_str(), L"Other", REG_DWORD,
                                       OptionsTestRegistry::DwordBytes(1));
    }
};

TEST_F(CEditModeOptionsTest, AFreshProfileListsThePluginFolderAndEveryPhotoshopPluginPath)
{
    RegisterPhotoshop(L"11.0", L"/opt/ps11/Plug-ins");
    RegisterPhotoshop(L"12.0", nullptr);
    RegisterPhotoshop(L"13.0", L"/opt/ps13/Plug-ins");
    {
        CEditModeOptions edit(kProductKey);
        ExpectLoadDefaults(edit, kEditModeCases);
        EXPECT_EQ(Strings(edit.PSPluginPaths),
                  (std::vector<std::wstring>{PluginFolder(), L"/opt/ps11/Plug-ins", L"/opt/ps13/Plug-ins"}));
        SetDistinctValues(edit, kEditModeCases);
        edit.Save();
    }
    ExpectStoredDistinctValues(kEditModeCases);
    StoredValue list = OptionsTestRegistry::Read(L"PSPluginPaths");
    EXPECT_EQ(list.type, REG_BINARY);
    EXPECT_EQ(list.bytes, OptionsTestRegistry::StringListBytes(
                              {PluginFolder(), L"/opt/ps11/Plug-ins", L"/opt/ps13/Plug-ins"}));

    // The saved list is used from now on, whatever Photoshop declares.
    RegisterPhotoshop(L"14.0", L"/opt/ps14/Plug-ins");
    CEditModeOptions reloaded(kProductKey);
    ExpectDistinctValues(reloaded, kEditModeCases);
    EXPECT_EQ(reloaded.PSPluginPaths.GetCount(), 3);
}

TEST_F(CEditModeOptionsTest, AnEmptySavedListStaysEmptyButABrokenOneGivesTheDefaults)
{
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, L"PSPluginPaths", REG_BINARY, {0, 0});
    {
        CEditModeOptions edit(kProductKey);
        EXPECT_EQ(edit.PSPluginPaths.GetCount(), 0);
    }
    // An odd byte count cannot be a list.
    OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, L"PSPluginPaths", REG_BINARY, {'a', 0, 0});
    CEditModeOptions edit(kProductKey);
    EXPECT_EQ(Strings(edit.PSPluginPaths), std::vector<std::wstring>{PluginFolder()});
}

TEST_F(CEditModeOptionsTest, ResetRestoresTheDefaultListAndNothingIsSavedOnDelete)
{
    {
        COptions options(kProductKey);
        CLockedRef<CEditModeOptions> holder = options.GetEditModeOptions();
        CLockedRefGuard<CEditModeOptions> guard(holder);
        CEditModeOptions* edit = guard.Get();
        SetDistinctValues(*edit, kEditModeCases);
        edit->PSPluginPaths.RemoveAll();
        edit->PSPluginPaths.SetOwnsElements(TRUE);
        edit->PSPluginPaths.AddCopy(L"/mine");
        edit->Reset();
        ExpectResetValues(*edit, kEditModeCases);
        EXPECT_EQ(Strings(edit->PSPluginPaths), std::vector<std::wstring>{PluginFolder()});
        edit->UsePrimaryGPU = 1;
    }
    EXPECT_FALSE(OptionsTestRegistry::Read(L"UsePrimaryGPU").present);
}

}  // namespace
