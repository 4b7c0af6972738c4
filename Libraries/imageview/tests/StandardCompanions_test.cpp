// The view with the program's own companions installed.
#include "imageview/companions/StandardCompanions.h"
#include "imageview/navigator/SurveyWindowState.h"
#include "imageview/tests/ScopedCompanionMakers.h"
#include "imageview/tests/ViewTestSupport.h"
#include "imaging/buffer/DIB.h"

#include <QColor>

namespace {

class StandardCompanionsTest : public view_test::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        InstallStandardImageViewCompanions(nullptr);
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        restore_.reset();
    }
    std::unique_ptr<ScopedCompanionMakers> restore_ = std::make_unique<ScopedCompanionMakers>();
};

} // namespace

TEST_F(StandardCompanionsTest, TheNavigatorShowsTheViewsPictureReduced)
{
    MakeView(200, 100);
    view_->SetNavigatorParent(parent_);
    ASSERT_TRUE(view_->SetImage(OpenPattern(400, 300), 0, 0));
    view_->SetZoom(1.0, TRUE);
    view_->ShowNavigator(0);
    HWND navigator = view_->GetNavigatorWindow();
    ASSERT_TRUE(navigator);
    wchar_t name[32] = {};
    GetClassNameW(navigator, name, 32);
    EXPECT_EQ(std::wstring(name), L"SurveyWindow");
    SurveyWindowState* state = GetSurveyWindowState(navigator);
    ASSERT_TRUE(state);
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(state->reduced); }));
    EXPECT_EQ(state->picture.cx, 400);
    EXPECT_EQ(state->view, view_->GetWindow());
    EXPECT_EQ(state->range.x, view_->GetScrollRange().x);
}

TEST_F(StandardCompanionsTest, TheBlackAndWhiteLookMakesTheViewGreyAndLeavesTheImageInColour)
{
    MakeView(120, 120);
    std::shared_ptr<Image> image = OpenPattern(100, 100);
    ASSERT_TRUE(image);
    EXPECT_EQ(view_->SetDisplayEffect(7), 1);
    EXPECT_EQ(view_->SetDisplayEffect(7), 0) << "the same look again changes nothing";
    ASSERT_TRUE(view_->SetImage(image, 0, 0));
    view_->SetZoom(1.0, TRUE);
    view_->RestartDisplayEffect();
    auto isGrey = [this] {
        const QImage grab = Grab();
        if (grab.isNull())
            return false;
        const QColor c = grab.pixelColor(40, 10);  // a red square of the pattern
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 0;
    };
    EXPECT_TRUE(PumpUntil(isGrey));
    CDIBPtr page = image->GetPageDIB(0);
    ASSERT_TRUE(page);
    BYTE bgr[3];
    page->GetPixel(40, 10, bgr);
    EXPECT_NE(bgr[0], bgr[2]) << "the image itself keeps its colours";
}

TEST_F(StandardCompanionsTest, TheMagnifierTakesTheViewsLensOptions)
{
    MakeView(200, 100);
    ASSERT_TRUE(view_->SetImage(OpenPattern(400, 300), 0, 0));
    MagnifierOptions options;
    options.lensSize = 64;
    options.fixedPane = 1;
    view_->SetMagnifierOptions(options);
    view_->EnableMagnifier(true);
    HWND lens = view_->GetMagnifierWindow();
    ASSERT_TRUE(lens);
    wchar_t name[32] = {};
    GetClassNameW(lens, name, 32);
    EXPECT_EQ(std::wstring(name), L"MagnifyWindow");
    RECT r{};
    GetWindowRect(lens, &r);
    EXPECT_EQ(r.right - r.left, 64);
    EXPECT_EQ(r.bottom - r.top, 64);
    view_->EnableMagnifier(false);
    EXPECT_FALSE(IsWindow(lens));
}
