#include "pluginsui/CrashPromptDialog.h"
#include "pluginsui/PlugInSettingsSheet.h"
#include "pluginsui/QuarantineListDialog.h"

#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "framework/afx/CPropertySheet.h"
#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Dialog.h"
#include "plugins/manager/PlugInManager.h"
#include "plugins/quarantine/PlugInQuarantineList.h"
#include "pluginsui/AttachedListCtrl.h"
#include "testing/BuiltModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

HMODULE Module()
{
    static HMODULE module = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
    return module;
}

std::wstring Built(const char* name)
{
    return testing_support::BuiltModulePath(name).wstring();
}

std::wstring ControlText(HWND dialog, int id)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

void Click(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

class PlugInWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterControlClasses();
        InstallResourceStringLoader();
        ASSERT_NE(Module(), nullptr);
        std::strcpy(HostContext().initBlock.applicationName, "Pixory Keystone");
        HostContext().initBlock.handleExceptions = 1;
    }

    testing_support::ScopedUserHome home_;
    testing_support::ScopedTempDir temp_;
};

struct StoredQuarantine {
    std::vector<std::wstring> files{L"/photos/a.tst", L"/photos/trip/b.tst", L"/photos/c.tst"};
    DWORD enable = 1;

    PlugInQuarantineList::SettingsReader Reader()
    {
        PlugInQuarantineList::SettingsReader reader;
        reader.readEnable = [this] { return std::optional<DWORD>(enable); };
        reader.readQuarantinedFiles = [this] { return files; };
        reader.writeQuarantinedFiles = [this](const std::vector<std::wstring>& written) {
            files = written;
            return true;
        };
        reader.writeEnable = [this](DWORD value) {
            enable = value;
            return true;
        };
        return reader;
    }
};

HWND OpenQuarantineDialog(QuarantineDialogParam& param)
{
    return CreateDialogParamW(Module(), MAKEINTRESOURCEW(6700), nullptr, &QuarantineListDlgProc,
                              reinterpret_cast<LPARAM>(&param));
}

}  // namespace

TEST_F(PlugInWindows, QuarantineDialogRemovesExactlyTheSelectedFiles)
{
    Watchdog watchdog;
    StoredQuarantine stored;
    PlugInQuarantineList quarantine(stored.Reader());
    QuarantineDialogParam param{Module(), &quarantine};

    HWND dialog = OpenQuarantineDialog(param);
    ASSERT_NE(dialog, nullptr);
    {
        CAttachedListCtrl list(dialog, 6724);
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(std::wstring(list.GetItemText(1, 0).GetString()), L"b.tst");
        EXPECT_EQ(std::wstring(list.GetItemText(1, 1).GetString()), L"/photos/trip");
        EXPECT_EQ(std::wstring(list.GetItemText(0, 1).GetString()), L"/photos");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 6725)));
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    }
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 6725)));
    Click(dialog, 6725);
    EXPECT_EQ(quarantine.QuarantinedFiles(), std::vector<std::wstring>{L"/photos/trip/b.tst"});
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 6725)));
    Click(dialog, IDCANCEL);  // nothing stored
    DestroyWindow(dialog);
    EXPECT_EQ(stored.files.size(), 3u);

    // The next opening shows the stored table again; OK stores the table
    // and the switch.
    dialog = OpenQuarantineDialog(param);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 6726), static_cast<UINT>(BST_CHECKED));
    {
        CAttachedListCtrl list(dialog, 6724);
        ASSERT_EQ(list.GetItemCount(), 3);
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    }
    Click(dialog, 6725);
    CheckDlgButton(dialog, 6726, BST_UNCHECKED);
    Click(dialog, IDOK);
    DestroyWindow(dialog);
    EXPECT_EQ(stored.files, (std::vector<std::wstring>{L"/photos/a.tst", L"/photos/c.tst"}));
    EXPECT_EQ(stored.enable, 0u);
    EXPECT_FALSE(quarantine.IsEnabled());
}

TEST_F(PlugInWindows, CrashPromptDisablesForThisRunOrForGood)
{
    Watchdog watchdog;
    int saves = 0;
    HostContext().saveModuleStates = [&saves] { ++saves; };
    ID_PlugIn module(Built("TD_Good"));
    struct Answer {
        int button;
        bool forGood;
        INT_PTR enabledAfter;
        int savesAfter;
    };
    for (const Answer& answer : {Answer{IDCANCEL, true, 1, 0}, Answer{IDOK, false, 0, 0}, Answer{IDOK, true, 0, 1}}) {
        module.SetEnabled(true);
        ASSERT_EQ(module.Load(), PlugIn::kLoaded);
        HWND dialog = CreateDialogParamW(Module(), MAKEINTRESOURCEW(6701), nullptr, &PlugInCrashPromptDlgProc,
                                         reinterpret_cast<LPARAM>(&module));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ControlText(dialog, 6718), Built("TD_Good"));
        EXPECT_NE(ControlText(dialog, 6719).find(L"Pixory Keystone"), std::wstring::npos);
        CheckDlgButton(dialog, 6720, answer.forGood ? BST_CHECKED : BST_UNCHECKED);
        Click(dialog, answer.button);
        DestroyWindow(dialog);
        EXPECT_EQ(module.IsEnabled(), answer.enabledAfter != 0);
        EXPECT_EQ(module.IsLoaded(), answer.enabledAfter != 0);
        EXPECT_EQ(saves, answer.savesAfter);
    }
    HostContext().saveModuleStates = nullptr;
}

namespace {

// A program's plug-in folder of three decoders and two command modules.
class SettingsPages : public PlugInWindows {
protected:
    void SetUp() override
    {
        PlugInWindows::SetUp();
        const fs::path folder = temp_.Path() / "PlugIns";
        fs::create_directory(folder);
        for (const char* name : {"TD_A.zpm", "TD_B.zpm", "TD_C.zpm"})
            fs::copy_file(Built("TD_Good"), folder / name);
        for (const char* name : {"TX_A.zpm", "TX_B.zpm"})
            fs::copy_file(Built("TX_Extensions"), folder / name);
        manager_ = std::make_unique<PlugInManager>(folder.wstring());
        manager_->Init(PlugInHostInfo{});
        manager_->Scan(kFamilyAll);
    }

    std::vector<std::wstring> Names(const CPlugInSettingsPage& page)
    {
        std::vector<std::wstring> names;
        for (PlugIn* module : page.RowModules())
            names.push_back(module->FileName());
        return names;
    }

    // The page's list is its own wrapper's; the test sends its requests.
    static void SetState(CPlugInSettingsPage& page, int row, UINT state, UINT mask)
    {
        LVITEMW item{};
        item.state = state;
        item.stateMask = mask;
        SendMessageW(page.ListWindow(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    static void Focus(CPlugInSettingsPage& page, int row)
    {
        SetState(page, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    std::unique_ptr<PlugInManager> manager_;
};

}  // namespace

TEST_F(SettingsPages, MovingAModuleChangesOnlyTwoOrderWords)
{
    Watchdog watchdog;
    Table<ID_PlugIn> decoders;
    manager_->CopyDecoderModules(decoders);
    for (int i = 0; i < decoders.GetCount(); ++i)
        decoders.GetAt(i)->SetOrderWord(5);
    std::int32_t opened = 0;
    CPlugInSettingsPage page(*manager_, PlugInSettingsPageRecord{Module(), nullptr, kFamilyDecoder, &opened});
    CPropertySheet sheet(L"Plug-ins");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(IsWindowVisible(page.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(page.ListWindow()));
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"TD_A.zpm", L"TD_B.zpm", L"TD_C.zpm"}));
    EXPECT_EQ(ControlText(page.m_hWnd, 6716), manager_->ConfiguredFolder());

    Focus(page, 2);
    page.OnMoveUp();
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"TD_C.zpm", L"TD_A.zpm", L"TD_B.zpm"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page.m_hWnd, 6714)));  // now the first row

    // Unticking takes effect at once; Apply stores it.
    Focus(page, 1);
    SetState(page, 1, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    EXPECT_NE(manager_->FindDecoderByExtension(L"tst")->FileName(), L"TD_A.zpm");
    PlugIn* unticked = page.RowModules()[1];
    EXPECT_FALSE(unticked->IsEnabled());
    EXPECT_TRUE(page.OnApply());
    sheet.DestroyWindow();
    manager_->Shutdown();

    PlugInManager next((temp_.Path() / "PlugIns").wstring());
    next.Init(PlugInHostInfo{});
    next.Scan(kFamilyAll);
    next.CopyDecoderModules(decoders);
    ASSERT_EQ(decoders.GetCount(), 3);
    EXPECT_EQ(decoders.GetAt(0)->FileName(), L"TD_C.zpm");
    EXPECT_FALSE(decoders.GetAt(1)->IsEnabled());
}

TEST_F(SettingsPages, CommandModulesAreListedInReverseOrderAndSheetsWithoutPagesRefuse)
{
    Watchdog watchdog;
    std::int32_t opened = 0;
    CPlugInSettingsPage page(*manager_, PlugInSettingsPageRecord{Module(), nullptr, kFamilyCommand, &opened});
    CPropertySheet sheet(L"Plug-ins");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"TX_B.zpm", L"TX_A.zpm"}));
    sheet.DestroyWindow();

    EXPECT_EQ(ShowPlugInSettingsSheet(*manager_, Module(), nullptr, nullptr, 64), -1);
}

namespace {

int g_sheetButton = IDOK;

// Ticks the decoder page's switch, then ends the sheet with g_sheetButton.
void ToggleAndEnd(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND sheet = FindWindowExW(nullptr, nullptr, L"#32770", nullptr);
    if (!sheet || !IsWindowVisible(sheet))
        return;
    KillTimer(nullptr, timer);
    HWND page = FindWindowExW(sheet, nullptr, L"#32770", nullptr);
    SendMessageW(GetDlgItem(page, 6771), BM_CLICK, 0, 0);
    PostMessageW(sheet, WM_COMMAND, g_sheetButton, 0);
}

bool StoredIgnoreExtension()
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kPlugInSettingsKey);
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(L"IgnoreFileExtension", &size));
    return data && size == 1 && data[0] == 1;
}

}  // namespace

TEST_F(SettingsPages, TheUnknownExtensionSwitchIsStoredOnlyWhenTheSheetIsConfirmed)
{
    Watchdog watchdog;
    g_sheetButton = IDCANCEL;
    SetTimer(nullptr, 0, 10, &ToggleAndEnd);
    EXPECT_EQ(ShowPlugInSettingsSheet(*manager_, Module(), nullptr, nullptr, 255), IDCANCEL);
    EXPECT_TRUE(manager_->IsIgnoreFileExtension());  // in effect for this run
    EXPECT_FALSE(StoredIgnoreExtension());

    manager_->SetIgnoreFileExtension(false);
    g_sheetButton = IDOK;
    SetTimer(nullptr, 0, 10, &ToggleAndEnd);
    EXPECT_EQ(ShowPlugInSettingsSheet(*manager_, Module(), nullptr, nullptr, 255), IDOK);
    EXPECT_TRUE(StoredIgnoreExtension());
}
