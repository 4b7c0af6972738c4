#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/WindowEntry.h"

#include <gtest/gtest.h>

#include <QDir>

// Not a check: scripts/screenshot-framework.sh runs it on a virtual X
// screen to show a dialog from a compiled template and a message box. The
// windows stay up for a few seconds; grabs of both are saved as PNG files
// in $PIXORY_SCREENSHOT_DIR.
namespace {

QString g_dir;

void Save(HWND hwnd, const char* name)
{
    auto e = WindowTable::Find(hwnd);
    if (e && e->host)
        e->host->grab().save(QDir(g_dir).filePath(name));
}

void CALLBACK_GrabBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Replace File");
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    Save(box, "messagebox.png");
}

void CALLBACK_CloseBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Replace File"))
        PostMessageW(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
}

} // namespace

TEST(Screenshot, DISABLED_DialogFromTemplateAndMessageBox)
{
    Watchdog watchdog(std::chrono::seconds(60));
    g_dir = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    TestApplication();
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    ASSERT_TRUE(module);
    HWND form = CreateDialogParamW(module, MAKEINTRESOURCEW(200), nullptr, nullptr, 0);
    ASSERT_TRUE(form);
    SetDlgItemTextW(form, 201, L"Holiday 2026");
    CheckRadioButton(form, 202, 204, 203);
    CheckDlgButton(form, 205, BST_CHECKED);
    SetWindowPos(form, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(form, SW_SHOW);
    UpdateWindow(form);
    Save(form, "dialog.png");

    SetTimer(nullptr, 0, 300, CALLBACK_GrabBox);
    SetTimer(nullptr, 0, 4000, CALLBACK_CloseBox);
    EXPECT_EQ(MessageBoxW(form, L"The file \"IMG_0042.JPG\" already exists.\nDo you want to replace it?",
                          L"Replace File", MB_YESNO | MB_ICONQUESTION),
              IDYES);
    DestroyWindow(form);
}
