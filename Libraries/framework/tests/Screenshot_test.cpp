#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/WindowEntry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

// Not a check: scripts/screenshot-framework.sh runs it on a virtual X
// screen to show a dialog from a compiled template and a message box. The
// windows stay up for a few seconds; grabs of both are saved as PNG files
// in $PIXORY_SCREENSHOT_DIR.
namespace {

QString g_dir;

void Save(HWND hwnd, const char* name) { SaveWindowGrab(hwnd, g_dir, name); }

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

// An edit box with a selection, a multi-line edit, a combo box with its
// list open, an up-down control with its buddy and a trackbar, kept up for three seconds; grabs of the window and the list are
// saved as controls.png and combolist.png.
TEST(Screenshot, DISABLED_EditBoxesAndAnOpenComboBox)
{
    Watchdog watchdog(std::chrono::seconds(60));
    g_dir = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    TestApplication();
    RegisterControlClasses();
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    ASSERT_TRUE(module);
    HWND form = CreateDialogParamW(module, MAKEINTRESOURCEW(200), nullptr, nullptr, 0);
    ASSERT_TRUE(form);
    SetWindowTextW(form, L"Controls");
    SetWindowPos(form, nullptr, 40, 40, 420, 300, SWP_NOZORDER);
    RECT client{};
    GetClientRect(form, &client);
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(form, GW_CHILD))
        DestroyWindow(child);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(form, WM_GETFONT, 0, 0));
    auto make = [&](DWORD exStyle, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int w, int h, int id) {
        HWND hwnd = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, form,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return hwnd;
    };
    HWND name = make(WS_EX_CLIENTEDGE, L"Edit", L"Holiday 2026", ES_AUTOHSCROLL | WS_TABSTOP, 12, 12, 200, 24, 401);
    make(WS_EX_CLIENTEDGE, L"Edit",
         L"Line one of a longer note\r\nLine two\r\nLine three\r\nLine four\r\nLine five\r\nLine six\r\nLine seven",
         ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 12, 44, 200, 90, 402);
    HWND combo = make(0, L"ComboBox", L"", CBS_DROPDOWN | WS_TABSTOP, 230, 12, 160, 24, 403);
    for (const wchar_t* item : {L"Thumbnails", L"Details", L"Filmstrip", L"Large icons"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    make(WS_EX_CLIENTEDGE, L"Edit", L"", ES_NUMBER, 230, 150, 80, 24, 404);
    HWND spin = make(0, UPDOWN_CLASSW, L"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 16, 24, 405);
    SendMessageW(spin, UDM_SETRANGE32, 1, 99);
    SendMessageW(spin, UDM_SETPOS32, 0, 12);
    HWND track = make(0, TRACKBAR_CLASSW, L"", TBS_AUTOTICKS, 12, 150, 200, 30, 406);
    SendMessageW(track, TBM_SETRANGEMAX, FALSE, 10);
    SendMessageW(track, TBM_SETPOS, TRUE, 4);
    ShowWindow(form, SW_SHOW);
    SetFocus(name);
    SendMessageW(name, EM_SETSEL, 0, 7);
    UpdateWindow(form);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    QEventLoop loop;
    QTimer::singleShot(500, [&] {
        Save(form, "controls.png");
        if (QWidget* list = QApplication::activePopupWidget())
            list->grab().save(QDir(g_dir).filePath("combolist.png"));
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    DestroyWindow(form);
}
