// Screenshots of the view with its navigator and magnifier (run on a virtual
// X screen by scripts/screenshot-imageview-companions.sh; saved in
// $PIXORY_SCREENSHOT_DIR).
#include "imageview/companions/StandardCompanions.h"
#include "imageview/magnifier/MagnifyWindow.h"
#include "imageview/tests/ScopedCompanionMakers.h"
#include "imageview/tests/ViewTestSupport.h"

#include <QDir>
#include <chrono>

namespace {

class CompanionScreenshot : public view_test::ViewTest {};

} // namespace

TEST_F(CompanionScreenshot, DISABLED_ViewWithNavigatorAndMagnifier)
{
    const QString dir = qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath());
    ScopedCompanionMakers restore;
    InstallStandardImageViewCompanions(nullptr);
    MakeView(640, 480);
    ShowWindow(parent_, SW_SHOW);
    ASSERT_TRUE(view_->SetImage(OpenPattern(1200, 900), 0, 0));
    view_->SetZoom(1.0, TRUE);
    view_->SetScrollPos(300, 200);
    view_->SetNavigatorParent(parent_);
    view_->ShowNavigator(0);
    HWND navigator = view_->GetNavigatorWindow();
    ASSERT_TRUE(navigator);
    SetWindowPos(navigator, HWND_TOP, 430, 10, 200, 150, 0);

    // The lens as the view configures it, over the point (200, 300) of the view.
    HWND lens = CreateMagnifyWindow(nullptr, parent_);
    const SIZE size{160, 160};
    const double magnification = 3.0, zoom = 1.0;
    const POINT centre{300 + 200, 200 + 300};
    SendMessageW(lens, MGM_SET_SIZE, 0, reinterpret_cast<LPARAM>(&size));
    SendMessageW(lens, MGM_SET_SHAPE, 0, 1);
    SendMessageW(lens, MGM_SET_MAGNIFICATION, 0, reinterpret_cast<LPARAM>(&magnification));
    SendMessageW(lens, MGM_SET_SMOOTH, 0, 1);
    std::shared_ptr<Image> image = view_->GetImage();
    SendMessageW(lens, MGM_SET_IMAGE, 0, reinterpret_cast<LPARAM>(&image));
    SendMessageW(lens, MGM_SET_ZOOM, 0, reinterpret_cast<LPARAM>(&zoom));
    SendMessageW(lens, MGM_SET_CENTRE, 0, reinterpret_cast<LPARAM>(&centre));
    SetWindowPos(lens, HWND_TOP, 200 - 80, 300 - 80, 0, 0, SWP_NOSIZE);
    ShowWindow(lens, SW_SHOW);

    // Time for the background reduction and the paints.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    SaveWindowGrab(parent_, dir, "view-navigator-magnifier.png");
    SaveWindowGrab(navigator, dir, "navigator.png");
    SaveWindowGrab(lens, dir, "magnifier.png");
}
