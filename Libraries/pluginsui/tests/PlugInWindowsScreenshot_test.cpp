#include "pluginsui/PlugInSettingsSheet.h"
#include "pluginsui/QuarantineListDialog.h"

#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Dialog.h"
#include "framework/user/WindowEntry.h"
#include "plugins/manager/PlugInManager.h"
#include "plugins/quarantine/PlugInQuarantineList.h"
#include "testing/BuiltModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>

// Not checks: scripts/screenshot-plugins.sh runs these on a virtual X screen
// and keeps the grabs (PNG files in $PIXORY_SCREENSHOT_DIR) of the plug-in
// settings sheet's decoder and command pages and of the quarantined files
// dialog.
namespace fs = std::filesystem;

namespace {

HMODULE Module()
{
    static HMODULE module = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
    return module;
}

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(HWND hwnd, const char* name)
{
    const QString folder = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    auto entry = WindowTable::Find(hwnd);
    if (entry && entry->host)
        entry->host->grab().save(QDir(folder).filePath(name));
}

HWND VisibleDialog()
{
    HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", nullptr);
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Grabs the sheet's first page, then its command page, then cancels.
void GrabSheet(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND sheet = VisibleDialog();
    if (!sheet)
        return;
    KillTimer(nullptr, timer);
    SetWindowPos(sheet, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Settle(1000);
    Save(sheet, "plugins-decoders.png");
    SendMessageW(sheet, PSM_SETCURSEL, 4, 0);
    Settle(1000);
    Save(sheet, "plugins-commands.png");
    PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
}

void GrabQuarantine(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = VisibleDialog();
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    SetWindowPos(dialog, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Settle(1000);
    Save(dialog, "plugins-quarantine.png");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

TEST(PlugInWindowsScreenshot, DISABLED_SettingsSheetAndQuarantineDialog)
{
    Watchdog watchdog(std::chrono::seconds(60));
    TestApplication();
    RegisterControlClasses();
    InstallResourceStringLoader();
    RegisterResourceModule(Module());
    testing_support::ScopedUserHome home;
    testing_support::ScopedTempDir temp;

    const fs::path folder = temp.Path() / "PlugIns";
    fs::create_directory(folder);
    fs::copy_file(testing_support::BuiltModulePath("TD_Good"), folder / "ID_Test.zpm");
    fs::copy_file(testing_support::BuiltModulePath("TD_Raw"), folder / "ID_CameraRaw.zpm");
    fs::copy_file(testing_support::BuiltModulePath("TX_Extensions"), folder / "CX_Twins.zpm");
    PlugInManager manager(folder.wstring());
    PlugInHostInfo info;
    info.applicationName = L"Pixory Keystone";
    manager.Init(info);
    manager.Scan(kFamilyAll);

    SetTimer(nullptr, 0, 50, &GrabSheet);
    ShowPlugInSettingsSheet(manager, Module(), nullptr, nullptr, 255);

    PlugInQuarantineList::SettingsReader reader;
    reader.readQuarantinedFiles = [] {
        return std::vector<std::wstring>{L"/home/ana/Pictures/2024/Beach/IMG_0042.tst",
                                         L"/home/ana/Pictures/Scans/scan-017.tst",
                                         L"/media/card/DCIM/100CANON/IMG_1207.cr2"};
    };
    PlugInQuarantineList quarantine(reader);
    SetTimer(nullptr, 0, 50, &GrabQuarantine);
    ShowQuarantineDialog(Module(), nullptr, &quarantine);
    UnregisterResourceModule(Module());
}
