// Zoom to fit, 100 %, wheel zoom around the pointer and scrolling.
#include "imageview/tests/ViewTestSupport.h"
#include "imageview/view/ZoomAroundPoint.h"

namespace view_test {
namespace {

using ZoomScrollTest = ViewTest;

TEST_F(ZoomScrollTest, FitToSizeShrinksToFitButNeverEnlarges)
{
    MakeView(200, 100);
    ASSERT_TRUE(view_->SetImage(OpenPattern(400, 200), 0, 0));
    struct Case {
        int w, h;
        double zoom;
    };
    for (const Case& c : {Case{200, 100, 0.5}, Case{100, 100, 0.25}, Case{1000, 1000, 1.0}, Case{0, 50, 0.25},
                          Case{400, 0, 1.0}}) {
        view_->SetZoom(0.7, TRUE);
        view_->FitToSize(c.w, c.h);
        EXPECT_NEAR(view_->GetZoom(), c.zoom, 1e-9) << c.w << " x " << c.h;
        EXPECT_EQ(view_->GetZoomMode(), 1) << "the zoom changed, so SetZoom ran";
    }
    view_->FitToSize(200, 100);
    view_->FitToSize(200, 100);
    EXPECT_EQ(view_->GetZoomMode(), 0) << "an unchanged zoom keeps following the target size";
    EXPECT_EQ(view_->GetScrollRange().x, 0);
    EXPECT_FALSE(view_->IsScrollable());
}

TEST_F(ZoomScrollTest, HundredPercentShowsPagePixelsAndScrollsWithinTheRange)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(1.0, TRUE);
    EXPECT_EQ(view_->GetZoomPercent(), 100);
    EXPECT_EQ(view_->GetZoomedSize().cx, 400);
    EXPECT_EQ(view_->GetScrollRange().x, 200);
    EXPECT_EQ(view_->GetScrollRange().y, 200);

    // Past the range moves only to the range and answers what it applied.
    const POINT applied = view_->ScrollBy(500, 30);
    EXPECT_EQ(applied.x, 200);
    EXPECT_EQ(applied.y, 30);
    EXPECT_TRUE(view_->IsScrolledToRight());
    EXPECT_FALSE(view_->IsScrolledToBottom());
    const POINT none = view_->ScrollBy(10, 0);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);

    // The messages the navigator uses: set clamps, get reads back.
    POINT wanted{-5, 999};
    SendMessageW(view_->GetWindow(), IVM_SET_SCROLL_POS, 0, reinterpret_cast<LPARAM>(&wanted));
    POINT read{};
    SendMessageW(view_->GetWindow(), IVM_GET_SCROLL_POS, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.x, 0);
    EXPECT_EQ(read.y, 200);
}

TEST_F(ZoomScrollTest, SetZoomKeepsTheMiddleOfTheWindowInPlace)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(1.0, TRUE);
    view_->ScrollBy(50, 40);
    view_->SetZoom(2.0, FALSE);
    // (100 + 50) * 2 - 100 and (50 + 40) * 2 - 50.
    EXPECT_EQ(view_->GetScrollPos().x, 200);
    EXPECT_EQ(view_->GetScrollPos().y, 130);
    view_->SetZoom(0.25, FALSE);
    EXPECT_EQ(view_->GetScrollPos().x, 0) << "clamped to the new range";
}

TEST_F(ZoomScrollTest, WheelZoomKeepsThePagePointUnderThePointer)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(1.0, TRUE);
    view_->ScrollBy(30, 20);
    struct Step {
        double zoom;
        POINT pointer;
    };
    for (const Step& s : {Step{2.0, {40, 30}}, Step{3.0, {150, 80}}, Step{1.5, {10, 90}}}) {
        const double old = view_->GetZoom();
        const POINT before = view_->GetScrollPos();
        const double pageX = (before.x + s.pointer.x) / old, pageY = (before.y + s.pointer.y) / old;
        ZoomAroundPoint(*view_, s.zoom, s.pointer);
        const POINT after = view_->GetScrollPos();
        EXPECT_NEAR((after.x + s.pointer.x) / s.zoom, pageX, 1.0 / s.zoom + 1e-9) << s.zoom;
        EXPECT_NEAR((after.y + s.pointer.y) / s.zoom, pageY, 1.0 / s.zoom + 1e-9) << s.zoom;
    }
}

TEST_F(ZoomScrollTest, WithoutAnImageEverySizeIsZero)
{
    MakeView(200, 100);
    view_->SetZoom(2.0, TRUE);
    EXPECT_EQ(view_->GetZoomedSize().cx, 0);
    EXPECT_EQ(view_->GetZoomPercent(), 200);
    EXPECT_FALSE(view_->IsScrolledToRight());
    double x = 1, y = 1;
    view_->GetRelativeScrollPos(&x, &y);
    EXPECT_EQ(x, 0);
    view_->SetPage(1);
    EXPECT_EQ(view_->GetViewPage(), 0);
}

TEST_F(ZoomScrollTest, ResizingTheWindowRecomputesTheRange)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    MoveWindow(view_->GetWindow(), 0, 0, 300, 250, TRUE);
    EXPECT_EQ(view_->GetScrollRange().x, 100);
    EXPECT_EQ(view_->GetScrollRange().y, 50);
}

} // namespace
} // namespace view_test

namespace view_test {
namespace {

TEST_F(ZoomScrollTest, SetPageIgnoresTheCurrentPageAndIndexesOutOfRange)
{
    MakeView(200, 100);
    const auto path = temp_.Path() / "pages.tif";
    image_test::WriteFile(path, image_test::MakeTiff(3));
    std::shared_ptr<Image> image = Image::CreateFromFile(path.wstring());
    ASSERT_TRUE(image);
    view_->SetImage(image, 0, 0);
    ASSERT_EQ(image->GetPageCount(), 3);
    struct Case {
        int page;
        int shown;
    };
    for (const Case& c : {Case{2, 2}, Case{2, 2}, Case{3, 2}, Case{-1, 2}, Case{0, 0}}) {
        view_->SetPage(c.page);
        EXPECT_EQ(view_->GetViewPage(), c.shown) << c.page;
        EXPECT_EQ(image->GetCurrentPage(), c.shown) << c.page;
    }
}

} // namespace
} // namespace view_test
