#include "commonui/dialogs/ResourceMessageBoxes.h"

#include "common/text/ResourceStrings.h"
#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

const wchar_t* const kInvalidName = L"The file name, folder name or volume label is not valid.";
std::wstring g_caption;
std::wstring g_text;

// Reads the box once it is up, then presses OK.
void AnswerBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr);
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    g_caption = WindowTextOf(box);
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (ClassNameOf(c) == L"Static" && !WindowTextOf(c).empty())
            g_text = WindowTextOf(c);
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

HMODULE Module()
{
    static HMODULE module = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
    return module;
}

} // namespace

TEST(ResourceMessageBoxes, TextsAndCaptionsComeFromTheModule)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ASSERT_NE(Module(), nullptr);

    g_caption.clear();
    g_text.clear();
    SetTimer(nullptr, 0, 10, &AnswerBox);
    EXPECT_EQ(MessageBoxFromResource(Module(), nullptr, 3002, L"Rename", MB_OK), IDOK);
    EXPECT_EQ(g_text, kInvalidName);
    EXPECT_EQ(g_caption, L"Rename");

    g_caption.clear();
    g_text.clear();
    SetLastError(123);
    SetTimer(nullptr, 0, 10, &AnswerBox);
    EXPECT_TRUE(MessageBoxLastError(Module(), nullptr, 3002));
    EXPECT_EQ(g_text, kInvalidName);
    EXPECT_EQ(g_caption, kInvalidName);

    wchar_t buffer[8] = {};
    SetLastError(2);
    EXPECT_EQ(GetLastErrorText(buffer, 8), 2u);
    EXPECT_EQ(std::wcslen(buffer), 7u); // cut to fit
}

TEST(ResourceMessageBoxes, TheCommonStringFunctionsReadTheModules)
{
    RegisterResourceModule(Module());
    InstallResourceStringLoader();
    wchar_t text[100] = {};
    EXPECT_GT(LoadResourceString(nullptr, 3002, text, 100), 0);
    EXPECT_STREQ(text, kInvalidName);
    UnregisterResourceModule(Module());
}

TEST(ResourceMessageBoxes, AWorkersBoxIsShownOnItsOwnersThread)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    RegisterTestClass(L"BoxOwner", DefWindowProcW);
    HWND owner = CreateWindowExW(0, L"BoxOwner", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
    g_caption.clear();
    g_text.clear();
    SetTimer(nullptr, 0, 10, &AnswerBox); // runs on this, the owner's, thread
    std::atomic<int> answer{0};
    RunOnWorkerWhilePumping([&] { answer = MessageBoxFromResource(Module(), owner, 3002, L"From a worker", MB_OK); });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(g_caption, L"From a worker");
    EXPECT_EQ(g_text, kInvalidName);
    DestroyWindow(owner);
}

// A worker with no owner window and no main window has nowhere a person
// could see the box: it gets the failure answer at once instead of an
// invisible box that nobody can close.
TEST(ResourceMessageBoxes, AWorkersBoxWithoutAnyWindowFailsAtOnce)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = MessageBoxFromResource(Module(), nullptr, 3002, L"Nowhere", MB_OK); });
    worker.join();
    EXPECT_EQ(answer, 0);
}
