// The magnifier: its lens arithmetic, its messages and what it paints.
#include "imageview/magnifier/LensGeometry.h"
#include "imageview/magnifier/MagnifierState.h"
#include "imageview/magnifier/MagnifyWindow.h"
#include "imageview/tests/CompanionTestSupport.h"
#include "imageview/tests/ViewTestSupport.h"

namespace {

LensSettings Lens(double magnification, double zoom, bool relative, bool smooth, POINT centre = {500, 400})
{
    LensSettings s;
    s.magnification = magnification;
    s.viewZoom = zoom;
    s.relative = relative;
    s.smooth = smooth;
    s.centre = centre;
    return s;
}

} // namespace

TEST(LensGeometry, ScalingFollowsTheEffectiveMagnification)
{
    const SIZE page{1000, 800};
    struct Case {
        const char* name;
        LensSettings settings;
        LensScaling scaling;
        LONG sourceWidth;
    } cases[] = {
        {"1.0 relative to zoom 0.5", Lens(1.0, 0.5, true, true), LensScaling::StretchDown, 400},
        {"exactly 1.2", Lens(1.2, 1.0, false, true), LensScaling::Replicate, 166},
        {"1.21 smooth", Lens(1.21, 1.0, false, true), LensScaling::Interpolate, 165},
        {"1.21 not smooth", Lens(1.21, 1.0, false, false), LensScaling::Replicate, 165},
        {"2 relative to zoom 0.5", Lens(2.0, 0.5, true, true), LensScaling::Replicate, 200},  // 2 < 1.2 / 0.5
        {"1 relative to zoom 2", Lens(1.0, 2.0, true, true), LensScaling::Interpolate, 100},
    };
    for (const Case& c : cases) {
        const LensPlan plan = PlanLens(c.settings, page);
        EXPECT_EQ(plan.scaling, c.scaling) << c.name;
        EXPECT_EQ(plan.source.right - plan.source.left, c.sourceWidth) << c.name;
        EXPECT_EQ(plan.destination.right, 200) << c.name;
    }
}

TEST(LensGeometry, TheSourceStaysOnThePage)
{
    const SIZE page{1000, 800};
    // At the bottom-right corner the source moves up and left: the lens stays full.
    LensPlan plan = PlanLens(Lens(2.0, 1.0, false, true, POINT{999, 799}), page);
    EXPECT_EQ(plan.source.left, 900);
    EXPECT_EQ(plan.source.top, 700);
    EXPECT_EQ(plan.source.right, 1000);
    EXPECT_EQ(plan.source.bottom, 800);
    // At the top-left corner it never goes below 0.
    plan = PlanLens(Lens(2.0, 1.0, false, true, POINT{3, 3}), page);
    EXPECT_EQ(plan.source.left, 0);
    EXPECT_EQ(plan.source.top, 0);
    // A page smaller than the source is shown whole, centred.
    plan = PlanLens(Lens(2.0, 1.0, false, true, POINT{10, 10}), SIZE{50, 30});
    EXPECT_EQ(plan.source.left, 0);
    EXPECT_EQ(plan.source.right, 50);
    EXPECT_EQ(plan.source.bottom, 30);
    EXPECT_EQ(plan.destination.left, 50);
    EXPECT_EQ(plan.destination.right, 150);
    EXPECT_EQ(plan.destination.top, 70);
    EXPECT_EQ(plan.destination.bottom, 130);
}

class MagnifierTest : public view_test::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView(300, 300);
        lens = CreateMagnifyWindow(nullptr, parent_);
        ASSERT_TRUE(lens);
    }
    void Configure(double magnification, bool fixed = false)
    {
        const SIZE size{100, 100};
        SendMessageW(lens, MGM_SET_SIZE, 0, reinterpret_cast<LPARAM>(&size));
        SendMessageW(lens, MGM_SET_SHAPE, 0, 0);
        SendMessageW(lens, MGM_SET_MAGNIFICATION, 0, reinterpret_cast<LPARAM>(&magnification));
        SendMessageW(lens, MGM_SET_FIXED, 0, fixed ? 1 : 0);
        SendMessageW(lens, MGM_SET_RELATIVE, 0, 0);
    }
    HWND lens = nullptr;
};

TEST_F(MagnifierTest, ShapeAndFixedPaneFlags)
{
    MagnifierState* state = GetMagnifierState(lens);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->round);
    EXPECT_EQ(SendMessageW(lens, WM_NCHITTEST, 0, 0), HTTRANSPARENT) << "the mouse goes through to the view";
    SendMessageW(lens, MGM_SET_FIXED, 0, 1);
    EXPECT_FALSE(state->round) << "a fixed pane is never round";
    EXPECT_NE(SendMessageW(lens, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    SendMessageW(lens, MGM_SET_SHAPE, 0, 1);
    EXPECT_FALSE(state->round);
    SendMessageW(lens, MGM_SET_FIXED, 0, 0);
    SendMessageW(lens, MGM_SET_SHAPE, 0, 1);
    EXPECT_TRUE(state->round);

    const SIZE size{120, 90};
    SendMessageW(lens, MGM_SET_SIZE, 0, reinterpret_cast<LPARAM>(&size));
    RECT client{};
    GetClientRect(lens, &client);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 90);
}

TEST_F(MagnifierTest, TheLensShowsThePagePixelsUnderTheCentreMagnified)
{
    std::shared_ptr<Image> image = OpenPattern(64, 64);
    ASSERT_TRUE(image);
    Configure(4.0);
    SendMessageW(lens, MGM_SET_SMOOTH, 0, 0);  // replicated: the pixels stay exact
    SendMessageW(lens, MGM_SET_IMAGE, 0, reinterpret_cast<LPARAM>(&image));
    const POINT centre{20, 30};
    SendMessageW(lens, MGM_SET_CENTRE, 0, reinterpret_cast<LPARAM>(&centre));
    // 25 x 25 source pixels from (8, 18); lens pixel (50, 50) is page pixel (20, 30).
    BYTE bgr[3];
    view_test::PatternPixel(20, 30, bgr);
    const COLORREF middle = PaintedPixel(lens, 50, 50);
    EXPECT_EQ(GetRValue(middle), bgr[2]);
    EXPECT_EQ(GetGValue(middle), bgr[1]);
    EXPECT_EQ(GetBValue(middle), bgr[0]);
}

TEST_F(MagnifierTest, APageNotDecodedWholeShowsOnlyTheBackground)
{
    std::shared_ptr<Image> image = OpenPattern(64, 64, false);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->DecodeWithRequest(ImageDecodeRequest{}), 1);
    ASSERT_TRUE(image->DecodeStep(1, nullptr, nullptr));
    ASSERT_FALSE(image->IsComplete());
    Configure(2.0);
    SendMessageW(lens, MGM_SET_GRADIENT, RGB(10, 20, 30), RGB(10, 20, 30));
    SendMessageW(lens, MGM_SET_IMAGE, 0, reinterpret_cast<LPARAM>(&image));
    const POINT centre{32, 63};  // the bottom rows come first
    SendMessageW(lens, MGM_SET_CENTRE, 0, reinterpret_cast<LPARAM>(&centre));
    EXPECT_EQ(PaintedPixel(lens, 50, 50), RGB(10, 20, 30));
    image->EndDecode(true);
}
