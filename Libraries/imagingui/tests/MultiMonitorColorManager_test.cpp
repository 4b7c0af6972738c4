#include "ImagingUiTestSupport.h"
#include "imaging/tests/FakeColorOptions.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/win/Styles.h"
#include "imaging/colour/PreviewColorManager.h"
#include "imaging/colour/PrintColorManager.h"
#include "imagingui/colour/MultiMonitorColorManager.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using colour_test::FakeColorOptions;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(MultiMonitorColorManager, OneManagerPerScreenAndTheWindowsScreenFindsItsOwn)
{
    TestApplication();
    auto options = std::make_shared<FakeColorOptions>();
    CMultiMonitorColorManager monitors(options, kMonitorColorManager);
    ASSERT_EQ(monitors.Managers().size(), 2u);
    EXPECT_EQ(monitors.Managers()[0]->GetDeviceName(), L"DP-1");
    EXPECT_EQ(monitors.Managers()[1]->GetDeviceName(), L"HDMI-2");
    EXPECT_TRUE(monitors.IsEnabled());
    options->enabled = 0;
    EXPECT_FALSE(monitors.IsEnabled());

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"ColourManagerTestWindow";
    RegisterClassExW(&wc);
    HWND right = CreateWindowExW(0, L"ColourManagerTestWindow", L"", WS_POPUP, 900, 100, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(right);
    EXPECT_EQ(monitors.GetManagerForWindow(right), monitors.Managers()[1]);
    DestroyWindow(right);
    // No window: the primary monitor.
    EXPECT_EQ(monitors.GetManagerForWindow(nullptr), monitors.Managers()[0]);
    EXPECT_TRUE(monitors.SetProfileForAll(L"/x/image.icc", kColorManagerBGRA8));
    EXPECT_EQ(monitors.Managers()[1]->GetSourceProfilePath(), L"/x/image.icc");
}

TEST(MultiMonitorColorManager, TheKindChoosesTheManagers)
{
    TestApplication();
    auto options = std::make_shared<FakeColorOptions>();
    CMultiMonitorColorManager previews(options, kPreviewColorManager);
    CMultiMonitorColorManager prints(options, kPrintColorManager);
    CMultiMonitorColorManager other(options, 7);
    EXPECT_TRUE(dynamic_cast<CPreviewColorManager*>(previews.Managers()[1].get()));
    EXPECT_TRUE(dynamic_cast<CPrintColorManager*>(prints.Managers()[0].get()));
    EXPECT_EQ(typeid(*other.Managers()[0]), typeid(CColorManager));
    // Preview managers follow the preview switch.
    EXPECT_TRUE(previews.IsEnabled());
    options->previewEnabled = 0;
    EXPECT_FALSE(previews.IsEnabled());
}

}  // namespace
