#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "commonui/progress/CreateProgressWindow.h"

#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/WindowEntry.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <thread>

// Not a check: run on a virtual X screen with $PIXORY_SCREENSHOT_DIR set
// (xvfb-run with QT_QPA_PLATFORM=xcb and --gtest_also_run_disabled_tests)
// to save grabs of the progress window's templates and of a message box
// whose texts come from the resources.
namespace {

QString g_dir;

void Save(HWND hwnd, const QString& name)
{
    auto e = WindowTable::Find(hwnd);
    if (e && e->host)
        e->host->grab().save(QDir(g_dir).filePath(name));
}

void GrabBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", L"Rename");
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    Save(box, "resource-messagebox.png");
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

void Pump(IProgressWindow& window, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        window.PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TEST(Screenshot, DISABLED_ProgressWindowsAndResourceMessageBox)
{
    Watchdog watchdog(std::chrono::seconds(60));
    g_dir = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    TestApplication();
    RegisterControlClasses();
    HMODULE module = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
    ASSERT_TRUE(module);
    struct Variant {
        int a, b, c;
        const char* name;
    };
    const Variant variants[] = {{0, 0, 0, "progress-3003.png"}, {0, 1, 0, "progress-3008.png"},
                                {1, 0, 0, "progress-3007.png"}, {0, 0, 1, "progress-3013.png"}};
    for (const Variant& v : variants) {
        auto window = CreateProgressWindow(module, nullptr, 0, v.a, v.b, v.c);
        ASSERT_NE(window->GetWindow(), nullptr);
        window->SetTitleText(L"Copying Photos");
        window->SetMessageText(L"IMG_0042.JPG");
        window->SetSubMessageText(L"/home/ansel/Pictures/Holiday 2026");
        window->SetProgress(42, 100);
        Pump(*window, 400);
        Save(window->GetWindow(), v.name);
    }
    SetTimer(nullptr, 0, 300, &GrabBox);
    EXPECT_EQ(MessageBoxFromResource(module, nullptr, 3002, L"Rename", MB_OK | MB_ICONINFORMATION), IDOK);
    FreeResourceModule(module);
}
