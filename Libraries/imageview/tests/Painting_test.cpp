// What the view paints at 25 %, 100 % and 400 %, what a scroll repaints,
// and the gamma, background and exposure-warning options.
#include "framework/tests/GoldenImage.h"
#include "imageview/tests/ViewTestSupport.h"
#include "framework/gdi/Drawing.h"
#include "imaging/filters/gamma/GammaTable.h"

#include <cstdlib>

namespace view_test {
namespace {

class PaintingTest : public ViewTest {
protected:
    // A 200 x 160 pattern in a 120 x 90 view at `zoom`, scrolled.
    QImage PaintAt(double zoom, POINT scroll, int resampleLevel = 1)
    {
        MakeView(120, 90);
        view_->SetImage(OpenPattern(200, 160), 0, 0);
        view_->SetResampleLevel(resampleLevel);
        view_->SetZoom(zoom, TRUE);
        view_->ScrollBy(scroll.x - view_->GetScrollPos().x, scroll.y - view_->GetScrollPos().y);
        return Grab().convertToFormat(QImage::Format_RGB32);
    }
    // The first pixel that differs from `expected`, as text; empty when none.
    static std::string FirstDifference(const QImage& shown, const std::function<QRgb(int, int)>& expected, int w,
                                       int h, int tolerance = 0)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb a = shown.pixel(x, y), b = expected(x, y);
                if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                    std::abs(qBlue(a) - qBlue(b)) > tolerance)
                    return std::to_string(x) + "," + std::to_string(y);
            }
        return {};
    }
};

TEST_F(PaintingTest, HundredPercentShowsThePagePixelsAtTheScrollPosition)
{
    const QImage shown = PaintAt(1.0, {10, 20});
    ASSERT_EQ(shown.size(), QSize(120, 90));
    EXPECT_EQ(FirstDifference(shown, [](int x, int y) { return Pattern(x + 10, y + 20); }, 120, 90), "");
    EXPECT_TRUE(MatchesGolden(shown, "view-100"));
}

TEST_F(PaintingTest, FourHundredPercentReplicatesEachPixelIntoAFourByFourBlock)
{
    const QImage shown = PaintAt(4.0, {41, 83});
    EXPECT_EQ(FirstDifference(shown, [](int x, int y) { return Pattern((x + 41) / 4, (y + 83) / 4); }, 120, 90), "");
    EXPECT_TRUE(MatchesGolden(shown, "view-400"));
}

TEST_F(PaintingTest, TwentyFivePercentAveragesBlocksAndFillsTheRestWithTheBackground)
{
    const QImage shown = PaintAt(0.25, {0, 0});
    auto average = [](int x, int y) {
        int r = 0, g = 0, b = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const QRgb p = Pattern(x * 4 + i, y * 4 + j);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
        return qRgb((r + 8) / 16, (g + 8) / 16, (b + 8) / 16);
    };
    EXPECT_EQ(FirstDifference(shown, average, 50, 40, 1), "");
    EXPECT_EQ(shown.pixel(60, 20), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(20, 60), qRgb(0, 0, 0));
    EXPECT_TRUE(MatchesGolden(shown, "view-25"));
}

TEST_F(PaintingTest, ScrollingRepaintsOnlyTheUncoveredStripFromTheCachedPicture)
{
    MakeView(120, 90);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(0.5, TRUE);
    Grab();
    UpdateWindow(view_->GetWindow());
    EXPECT_EQ(view_->CacheBuilds(), 1);
    for (int step = 0; step < 4; ++step) {
        view_->paints.clear();
        view_->ScrollBy(0, 7);
        view_->ScrollBy(5, 0);
        EXPECT_FALSE(view_->paints.empty()) << "the uncovered strips are painted at once";
        for (const RECT& r : view_->paints)
            EXPECT_TRUE(r.bottom - r.top <= 7 || r.right - r.left <= 5)
                << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    const QImage shown = Grab();
    EXPECT_EQ(view_->CacheBuilds(), 1) << "scrolling never scales the picture again";
    view_->SetZoom(0.75, FALSE);
    Grab();
    EXPECT_EQ(view_->CacheBuilds(), 2);
    ASSERT_FALSE(shown.isNull());
}

TEST_F(PaintingTest, SmoothEnlargementUpToThreeHundredPercentAtLevelTwo)
{
    // At 300 % level 2 interpolates: neighbours blend, so some pixel of a
    // 3 x 3 block differs from the replicated source pixel.
    const QImage smooth = PaintAt(3.0, {30, 30}, 2).convertToFormat(QImage::Format_RGB32);
    const std::string differs =
        FirstDifference(smooth, [](int x, int y) { return Pattern((x + 30) / 3, (y + 30) / 3); }, 120, 90);
    EXPECT_NE(differs, "");
    view_.reset();
    DestroyWindow(parent_);
    const QImage sharp = PaintAt(3.01, {30, 30}, 2);
    // Above 300 % level 2 replicates: every pixel is some source pixel.
    EXPECT_EQ(FirstDifference(sharp, [](int x, int y) { return Pattern(static_cast<int>((x + 30) / 3.01),
                                                                      static_cast<int>((y + 30) / 3.01)); },
                              120, 90, 40),
              "");
}

TEST_F(PaintingTest, GammaBackgroundAndExposureWarningsChangeWhatIsShown)
{
    MakeView(120, 90);
    view_->SetImage(OpenPattern(60, 40), 0, 0);
    view_->SetBackgroundColor(RGB(0, 0, 255));
    view_->SetGamma(2.2);
    QImage shown = Grab().convertToFormat(QImage::Format_RGB32);
    GammaTable table;
    table.Build(2.2);
    const QRgb source = Pattern(13, 17);
    EXPECT_EQ(shown.pixel(13, 17), qRgb(table.Map8(qRed(source)), table.Map8(qGreen(source)), table.Map8(qBlue(source))));
    EXPECT_EQ(shown.pixel(100, 60), qRgb(0, 0, 255)) << "outside the picture: the background colour";

    view_->SetGamma(1.0);
    view_->SetExposureWarnings(true, false, 200, 0);
    view_->Refresh();
    shown = Grab().convertToFormat(QImage::Format_RGB32);
    // Red 220 on odd checker squares is at or above the threshold.
    EXPECT_EQ(shown.pixel(9, 1), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(1, 1), Pattern(1, 1));
}

// Run by scripts/screenshot-imageview.sh on a virtual X screen.
using ImageViewScreenshot = PaintingTest;

TEST_F(ImageViewScreenshot, DISABLED_FitSelectionAndZoom)
{
    const char* folder = std::getenv("PIXORY_SCREENSHOT_DIR");
    ASSERT_NE(folder, nullptr);
    MakeView(640, 420);
    view_->SetImage(OpenPattern(1200, 800), 0, 0);
    view_->FitToSize(640, 420);
    view_->SetSelectMode();
    view_->EnableHandles(true);
    Mouse(WM_LBUTTONDOWN, 100, 80, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 300, 240, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 300, 240, 0);
    SaveWindowGrab(view_->GetWindow(), folder, "imageview-fit-selection.png");
    view_->ClearSelection();
    view_->SetZoom(4.0, TRUE);
    SaveWindowGrab(view_->GetWindow(), folder, "imageview-400.png");
}

} // namespace
} // namespace view_test

namespace view_test {
namespace {

TEST_F(PaintingTest, AHalfDecodedPageShowsItsDecodedPartAndTheBackgroundElsewhere)
{
    MakeView(120, 90);
    view_->SetBackgroundColor(RGB(0, 0, 255));
    view_->SetImage(OpenPattern(100, 80, false), 0, 0);
    ASSERT_EQ(view_->DecodeLines(0, false), 1);
    ASSERT_EQ(view_->DecodeLines(40, true), 1);
    std::shared_ptr<Image> image = view_->GetImage();
    ASSERT_TRUE(image->IsDecoding());
    const RECT decoded = image->GetDecodedRect();
    ASSERT_GT(decoded.bottom - decoded.top, 0);
    ASSERT_LT(decoded.bottom - decoded.top, 80);
    const QImage shown = Grab().convertToFormat(QImage::Format_RGB32);
    const int inside = (decoded.top + decoded.bottom) / 2;
    const int outside = decoded.top > 0 ? decoded.top / 2 : (decoded.bottom + 80) / 2;
    EXPECT_EQ(shown.pixel(30, inside), Pattern(30, inside));
    EXPECT_EQ(shown.pixel(30, outside), qRgb(0, 0, 255)) << "not decoded yet: the background";
    while (view_->DecodeLines(1000, true)) {
    }
    EXPECT_EQ(Grab().convertToFormat(QImage::Format_RGB32).pixel(30, outside), Pattern(30, outside));
}

} // namespace
} // namespace view_test

namespace view_test {
namespace {

TEST_F(PaintingTest, FastSamplingRepeatsEachSampledRowTwice)
{
    MakeView(120, 90);
    view_->SetImage(OpenPattern(200, 160), 0, 0);
    view_->SetFastSampling(true);
    view_->SetZoom(0.5, TRUE);
    const QImage shown = Grab().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 78; ++y) {
        const int sampled = y - y % 3;
        for (int x = 0; x < 100; x += 7)
            ASSERT_EQ(shown.pixel(x, y), shown.pixel(x, sampled)) << x << "," << y;
    }
    // A sampled row is a row of the page, not an average.
    EXPECT_EQ(shown.pixel(10, 30), Pattern(20, 60));
}

} // namespace
} // namespace view_test
