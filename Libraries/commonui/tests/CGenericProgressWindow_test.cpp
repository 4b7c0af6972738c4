#include "commonui/progress/CBasicProgress.h"
#include "commonui/progress/CGenericProgressWindow.h"
#include "commonui/progress/CreateProgressWindow.h"

#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

namespace {

struct BarMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const BarMessage&) const = default;
};
std::vector<BarMessage> g_barMessages;
WNDPROC g_barProc = nullptr;

LRESULT RecordingBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PBM_SETPOS || message == PBM_SETRANGE || message == PBM_SETRANGE32)
        g_barMessages.push_back({message, wParam, lParam});
    return CallWindowProcW(g_barProc, hwnd, message, wParam, lParam);
}

HMODULE LanguageModule()
{
    static HMODULE module = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
    return module;
}

struct ProgressFixture {
    HWND owner;
    ProgressFixture()
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"ProgressOwner", DefWindowProcW);
        owner = CreateWindowExW(0, L"ProgressOwner", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    }
    ~ProgressFixture() { DestroyWindow(owner); }
    std::shared_ptr<IProgressWindow> Make(UINT delay = 0, int a = 0, int b = 0, int c = 0)
    {
        return CreateProgressWindow(LanguageModule(), owner, delay, a, b, c);
    }
    static HWND Bar(IProgressWindow& window) { return GetDlgItem(window.GetWindow(), 3005); }
    static void RecordBar(IProgressWindow& window)
    {
        g_barMessages.clear();
        g_barProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Bar(window), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingBarProc)));
    }
};

void PumpFor(IProgressWindow& window, std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        window.PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(CGenericProgressWindow, ShowsAtOnceOrAfterItsDelayAndFreesTheOwner)
{
    Watchdog watchdog;
    ProgressFixture f;
    ASSERT_NE(LanguageModule(), nullptr);
    {
        auto window = f.Make();
        ASSERT_NE(window->GetWindow(), nullptr);
        EXPECT_TRUE(IsWindowVisible(window->GetWindow()));
        EXPECT_FALSE(IsWindowEnabled(f.owner));
    }
    // Destroyed while shown: the owner works again.
    EXPECT_TRUE(IsWindowEnabled(f.owner));

    auto delayed = f.Make(200);
    HWND dialog = delayed->GetWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(f.owner));
    PumpFor(*delayed, std::chrono::milliseconds(60));
    EXPECT_FALSE(IsWindowVisible(dialog));
    PumpFor(*delayed, std::chrono::milliseconds(400));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(f.owner));
    delayed->Hide();
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(f.owner));
}

TEST(CGenericProgressWindow, TracksSubRangesAndSendsTheBarOnlyChanges)
{
    Watchdog watchdog;
    ProgressFixture f;
    auto window = f.Make();
    ASSERT_NE(window->GetWindow(), nullptr);
    ProgressFixture::RecordBar(*window);

    window->SetSubRange(100, 200, 300);
    window->SetProgress(50, 100);
    PBRANGE range{};
    int position = 0;
    EXPECT_EQ(window->GetProgress(&position, &range), 150);
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 300);
    EXPECT_EQ(window->ClearSubRange(), 0);

    g_barMessages.clear();
    window->SetProgress(120, 100); // beyond the total: the bar ends full
    const std::vector<BarMessage> full = {{PBM_SETRANGE, 0, MAKELPARAM(0, 100)},
                                          {PBM_SETPOS, 100, 0},
                                          {PBM_SETPOS, 99, 0},
                                          {PBM_SETPOS, 100, 0}};
    EXPECT_EQ(g_barMessages, full);
    g_barMessages.clear();
    window->SetProgress(120, 100);
    EXPECT_TRUE(g_barMessages.empty());

    window->SetProgress(7, 40000);
    ASSERT_FALSE(g_barMessages.empty());
    EXPECT_EQ(g_barMessages.front(), (BarMessage{PBM_SETRANGE32, 0, 40000}));
    EXPECT_EQ(window->GetProgress(nullptr, &range), 7);
    EXPECT_EQ(range.iHigh, 40000);

    // The callback updates the bar and reports whether to go on.
    ProgressCallbackProc callback = window->GetProgressCallback();
    EXPECT_TRUE(callback(window.get(), 3, 10));
    EXPECT_EQ(window->GetProgress(nullptr, nullptr), 3);
    window->SetCallbackUpdatesProgress(false);
    EXPECT_TRUE(callback(window.get(), 9, 10));
    EXPECT_EQ(window->GetProgress(nullptr, nullptr), 3);
}

TEST(CGenericProgressWindow, CancelStaysAndTemplatesWithoutControlsReportZero)
{
    Watchdog watchdog;
    ProgressFixture f;
    auto window = f.Make();
    window->SetTitleText(L"Copying");
    window->SetMessageText(L"photo.jpg");
    EXPECT_NE(window->SetSubMessageText(L"to Pictures"), 0);
    EXPECT_NE(window->SetCancelText(L"Stop"), 0);
    EXPECT_EQ(WindowTextOf(window->GetWindow()), L"Copying");
    EXPECT_EQ(WindowTextOf(GetDlgItem(window->GetWindow(), 3004)), L"photo.jpg");
    EXPECT_TRUE(window->PumpMessages());
    PostMessageW(window->GetWindow(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window->GetWindow(), IDCANCEL)));
    EXPECT_FALSE(window->PumpMessages());
    EXPECT_TRUE(window->IsCancelled());
    EXPECT_FALSE(window->PumpMessages());
    EXPECT_FALSE(IsWindowVisible(window->GetWindow()));

    struct Case {
        int a, b, c;
        UINT templateId;
        bool hasSubMessage;
        bool hasCancel;
    };
    const Case cases[] = {
        {0, 0, 1, 3013, false, true},
        {1, 0, 0, 3007, true, false},
        {1, 0, 1, 3016, false, false},
        {0, 1, 0, 3008, true, true},
        {1, 1, 1, 3014, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGenericProgressWindow::TemplateFor(c.a, c.b, c.c), c.templateId);
        auto variant = f.Make(0, c.a, c.b, c.c);
        ASSERT_NE(variant->GetWindow(), nullptr) << c.templateId;
        EXPECT_EQ(variant->SetSubMessageText(L"x") != 0, c.hasSubMessage) << c.templateId;
        EXPECT_EQ(variant->SetCancelText(L"x") != 0, c.hasCancel) << c.templateId;
    }
}

TEST(CBasicProgress, ShowsTheDistanceFromTheMinimumOutOfTheRange)
{
    Watchdog watchdog;
    ProgressFixture f;
    CBasicProgress progress(LanguageModule(), f.owner);
    ASSERT_NE(progress.Window()->GetWindow(), nullptr);
    EXPECT_TRUE(progress.Begin(L"Downloading", 10, 14, 2, L"Waiting", true));
    EXPECT_TRUE(progress.Step(1));
    PBRANGE range{};
    EXPECT_EQ(progress.Window()->GetProgress(nullptr, &range), 2);
    EXPECT_EQ(range.iHigh, 4);
    EXPECT_TRUE(progress.SetPosition(13));
    EXPECT_EQ(progress.Window()->GetProgress(nullptr, nullptr), 3);
    progress.Finish();
    EXPECT_EQ(progress.Window()->GetProgress(nullptr, &range), 4);
    EXPECT_EQ(range.iHigh, 4);
    EXPECT_EQ(progress.GetProgressValue(), 1.0);
    progress.Window()->RequestCancel();
    EXPECT_FALSE(progress.Step(0));
    EXPECT_TRUE(progress.IsCancelled());
}

TEST(CBasicProgress, RangesAndStepsAtTheEndsOfTheIntRangeNeitherWrapNorTrap)
{
    Watchdog watchdog;
    ProgressFixture f;
    CBasicProgress progress(LanguageModule(), f.owner);
    PBRANGE range{};
    // The widest range: its middle is shown in the middle of the bar.
    progress.Begin(L"Wide", INT_MIN, INT_MAX, 1, L"", false);
    progress.SetPosition(0);
    EXPECT_EQ(progress.Window()->GetProgress(nullptr, &range), 1073741824);
    EXPECT_EQ(range.iHigh, INT_MAX);
    // Steps past the top stop there instead of wrapping below the bottom.
    progress.Begin(L"Steps", 0, 10, INT_MAX, L"", false);
    progress.Step(1);
    progress.Step(1);
    EXPECT_EQ(progress.GetProgressValue(), static_cast<double>(INT_MAX / 10));
    // The lowest position over a maximum of -1.
    progress.Begin(L"Low", INT_MIN, -1, 1, L"", false);
    progress.SetPosition(INT_MIN);
    EXPECT_EQ(progress.GetProgressValue(), 2147483648.0);
}

TEST(CGenericProgressWindow, AWorkerDrivesAWindowThatLivesOnItsOwnersThread)
{
    Watchdog watchdog;
    ProgressFixture f;
    const DWORD guiThread = CurrentThreadIdForWindows();
    DWORD dialogThread = 0;
    int shownPosition = -1;
    bool cancelledSeen = false;
    bool ownerDisabledWhileShown = false;
    RunOnWorkerWhilePumping([&] {
        auto window = CreateProgressWindow(LanguageModule(), f.owner, 0, 0, 0, 0);
        HWND dialog = window->GetWindow();
        dialogThread = dialog ? GetWindowThreadProcessId(dialog, nullptr) : 0;
        window->SetTitleText(L"From a worker");
        window->SetProgress(3, 10);
        shownPosition = window->GetProgress(nullptr, nullptr);
        ownerDisabledWhileShown = !IsWindowEnabled(f.owner);
        EXPECT_TRUE(window->PumpMessages());
        window->RequestCancel();
        cancelledSeen = !window->PumpMessages() && window->IsCancelled();
    });
    EXPECT_EQ(dialogThread, guiThread);
    EXPECT_EQ(shownPosition, 3);
    EXPECT_TRUE(cancelledSeen);
    EXPECT_TRUE(ownerDisabledWhileShown);
    EXPECT_TRUE(IsWindowEnabled(f.owner)); // the window's end freed the owner
}

TEST(CGenericProgressWindow, SettingsAWorkerChangesAfterCreationReachTheWindow)
{
    Watchdog watchdog;
    ProgressFixture f;
    HWND other = CreateWindowExW(0, L"ProgressOwner", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    bool otherDisabledWhileShown = false;
    bool firstEnabledWhileShown = false;
    RunOnWorkerWhilePumping([&] {
        auto window = CreateProgressWindow(LanguageModule(), f.owner, 0, 0, 0, 0);
        window->Hide();
        window->SetParentWindow(other);
        window->Show();
        otherDisabledWhileShown = !IsWindowEnabled(other);
        firstEnabledWhileShown = IsWindowEnabled(f.owner) != FALSE;
    });
    EXPECT_TRUE(otherDisabledWhileShown);
    EXPECT_TRUE(firstEnabledWhileShown);
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}

TEST(CGenericProgressWindow, AWorkerGoesOnSafelyWhenTheOwnerIsDestroyedMidWay)
{
    Watchdog watchdog;
    ProgressFixture f;
    HWND owner = CreateWindowExW(0, L"ProgressOwner", L"Doomed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    const DWORD guiThread = CurrentThreadIdForWindows();
    std::atomic<int> stage{0};
    HWND dialog = nullptr;
    RunOnWorkerWhilePumping(
        [&] {
            auto window = CreateProgressWindow(LanguageModule(), owner, 0, 0, 0, 0);
            dialog = window->GetWindow();
            window->SetProgress(1, 10);
            stage = 1;
            PostThreadMessageW(guiThread, WM_NULL, 0, 0);
            while (stage != 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int i = 2; i <= 10; ++i) {
                window->SetProgress(i, 10);
                window->SetMessageText(L"still working");
                window->SetSubMessageText(L"still");
                window->GetProgress(nullptr, nullptr);
                window->PumpMessages();
            }
            window->Hide();
        },
        [&] {
            if (stage == 1) {
                DestroyWindow(owner);
                stage = 2;
            }
        });
    EXPECT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog)); // went with its owner
}
