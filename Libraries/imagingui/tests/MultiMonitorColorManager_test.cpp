#include "ImagingUiTestSupport.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/win/Styles.h"
#include "imaging/colour/PreviewColorManager.h"
#include "imaging/colour/PrintColorManager.h"
#include "imagingui/colour/MultiMonitorColorManager.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

class EnabledOptions : public IColorManagementOptions, public IColorOptionsAccess {
public:
    void Load() override {}
    void Save() override {}
    void Reset() override {}
    void SetInputProfile(const std::wstring&) override {}
    void SetProofProfile(const std::wstring&) override {}
    void SetEngine(LONG) override {}
    void SetProofIntent(LONG) override {}
    void SetEnabled(LONG value) override { enabled = value; }
    void SetProofEnabled(LONG) override {}
    void SetPreviewEnabled(LONG) override {}
    std::wstring GetInputProfile() const override { return {}; }
    std::wstring GetProofProfile() const override { return {}; }
    LONG GetEngine() const override { return 0; }
    LONG GetProofIntent() const override { return 1; }
    LONG IsEnabled() const override { return enabled; }
    LONG IsProofEnabled() const override { return 0; }
    bool IsPreviewActive() const override { return false; }
    LONG IsPreviewEnabled() const override { return 0; }
    bool Use(const std::function<void(const IColorManagementOptions&)>& use) const override
    {
        use(*this);
        return true;
    }
    LONG enabled = 1;
};

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(MultiMonitorColorManager, OneManagerPerScreenAndTheWindowsScreenFindsItsOwn)
{
    TestApplication();
    auto options = std::make_shared<EnabledOptions>();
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
    auto options = std::make_shared<EnabledOptions>();
    CMultiMonitorColorManager previews(options, kPreviewColorManager);
    CMultiMonitorColorManager prints(options, kPrintColorManager);
    CMultiMonitorColorManager other(options, 7);
    EXPECT_TRUE(dynamic_cast<CPreviewColorManager*>(previews.Managers()[1].get()));
    EXPECT_TRUE(dynamic_cast<CPrintColorManager*>(prints.Managers()[0].get()));
    EXPECT_EQ(typeid(*other.Managers()[0]), typeid(CColorManager));
    // Preview managers follow the preview switch, which is off.
    EXPECT_FALSE(previews.IsEnabled());
}

}  // namespace
