// The view's side of its companions, reached through the makers that the
// navigator, magnifier and display-effect modules install.
#include "imageview/tests/ViewTestSupport.h"
#include "imageview/view/ImageViewCompanions.h"

#include "framework/gdi/Drawing.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"

#include <map>

namespace view_test {
namespace {

// Every message a companion window received, with what its lParam pointed
// to for the messages that carry a point or a double.
struct CompanionLog {
    std::vector<UINT> messages;
    std::map<UINT, POINT> points;
    std::map<UINT, double> doubles;
    std::map<UINT, WPARAM> wParams;
};
CompanionLog g_log;

LRESULT CompanionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= 1024 && message < 1100) {
        g_log.messages.push_back(message);
        g_log.wParams[message] = wParam;
        if ((message == NVM_SET_SCROLL_POS || message == NVM_SET_SCROLL_RANGE || message == MGM_SET_CENTRE) && lParam)
            g_log.points[message] = *reinterpret_cast<const POINT*>(lParam);
        if ((message == NVM_SET_ZOOM || message == MGM_SET_ZOOM) && lParam)
            g_log.doubles[message] = *reinterpret_cast<const double*>(lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeCompanion(HWND parent)
{
    RegisterTestClass(L"ImageViewTestCompanion", &CompanionProc);
    return CreateWindowExW(0, L"ImageViewTestCompanion", L"", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr,
                           nullptr);
}

bool Received(UINT message)
{
    return std::find(g_log.messages.begin(), g_log.messages.end(), message) != g_log.messages.end();
}

class CompanionTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        g_log = CompanionLog{};
        ImageViewCompanionMakers makers;
        makers.createNavigator = &MakeCompanion;
        makers.createMagnifier = &MakeCompanion;
        InstallImageViewCompanions(makers);
    }
};

TEST_F(CompanionTest, TheNavigatorLearnsTheViewAndFollowsEveryZoomAndScroll)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(1.0, TRUE);
    view_->ShowNavigator(12);
    ASSERT_NE(view_->GetNavigatorWindow(), nullptr);
    EXPECT_EQ(g_log.wParams.count(NVM_SET_BOTTOM_MARGIN), 1u);
    for (UINT message : {NVM_SET_BOTTOM_MARGIN, NVM_SET_PICTURE, NVM_SET_VIEW})
        EXPECT_TRUE(Received(message)) << message;

    view_->ScrollBy(30, 40);
    EXPECT_EQ(g_log.points[NVM_SET_SCROLL_POS].x, 30);
    EXPECT_EQ(g_log.points[NVM_SET_SCROLL_POS].y, 40);
    EXPECT_EQ(g_log.points[NVM_SET_SCROLL_RANGE].x, 200);
    view_->SetZoom(0.5, FALSE);
    EXPECT_DOUBLE_EQ(g_log.doubles[NVM_SET_ZOOM], 0.5);

    // Stopping decoding stops the navigator's resizing, even with no thread.
    g_log.messages.clear();
    view_->StopDecodeThread();
    EXPECT_TRUE(Received(NVM_STOP_RESIZE));
}

TEST_F(CompanionTest, TheMagnifierIsToldThePagePointUnderTheCursorAndFollowsIt)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(2.0, TRUE);
    view_->ScrollBy(10, 20);
    MagnifierOptions options;
    options.lensSize = 40;
    view_->SetMagnifierOptions(options);
    view_->EnableMagnifier(true);
    HWND lens = view_->GetMagnifierWindow();
    ASSERT_NE(lens, nullptr);
    for (UINT message : {MGM_SET_SIZE, MGM_SET_SHAPE, MGM_SET_MAGNIFICATION, MGM_SET_FIXED, MGM_SET_SMOOTH,
                         MGM_SET_IMAGE})
        EXPECT_TRUE(Received(message)) << message;

    Mouse(WM_MOUSEMOVE, 50, 60, 0);
    EXPECT_DOUBLE_EQ(g_log.doubles[MGM_SET_ZOOM], view_->GetZoom());
    const POINT scroll = view_->GetScrollPos();
    EXPECT_EQ(g_log.points[MGM_SET_CENTRE].x, static_cast<LONG>(scroll.x / 2.0 + 50 / 2.0));
    EXPECT_EQ(g_log.points[MGM_SET_CENTRE].y, static_cast<LONG>(scroll.y / 2.0 + 60 / 2.0));
    RECT placed = RectInParent(lens);
    POINT expected{50, 60};
    MapWindowPoints(view_->GetWindow(), GetParent(lens), &expected, 1);
    EXPECT_EQ(placed.left, expected.x - 20) << "the lens is centred on the cursor";
    EXPECT_EQ(placed.top, expected.y - 20);

    view_->EnableMagnifier(false);
    EXPECT_EQ(view_->GetMagnifierWindow(), nullptr);
    EXPECT_FALSE(IsWindow(lens));
}

TEST_F(CompanionTest, WithoutASharpenerModuleSharpeningStaysOffAndEffectsStillSwitch)
{
    ImageViewCompanionMakers none;
    none.makeSharpener = [] { return std::unique_ptr<IDisplayWorker>(); };
    InstallImageViewCompanions(none);
    MakeView(200, 100);
    view_->SetImage(OpenPattern(40, 30), 0, 0);
    EXPECT_FALSE(view_->IsDisplaySharpeningOn());
    view_->ToggleDisplaySharpening();
    EXPECT_FALSE(view_->IsDisplaySharpeningOn());
    EXPECT_EQ(view_->SetDisplayEffect(3), 1);
    EXPECT_EQ(view_->SetDisplayEffect(3), 0) << "the same effect again changes nothing";
    EXPECT_EQ(view_->EndDisplayEffect(), 1);
}

// A sharpener that records its requests and hands back what the test gives.
struct FakeSharpener : IDisplayWorker {
    void SetEnabled(bool on) override { enabled = on; }
    bool IsEnabled() const override { return enabled; }
    void SetWindow(HWND) override {}
    void Start(const CDIBPtr& input, const CDIBPtr&, const RECT& r1, const RECT&, SIZE, int reduced) override
    {
        ++starts;
        lastInput = input;
        lastTarget = r1;
        lastReduced = reduced;
    }
    void Stop() override {}
    CDIBPtr GetResult() override { return result; }
    bool ApplyNow(const CDIBPtr&, CDIBPtr&) override { return false; }
    int GetReducedImage() const override { return lastReduced; }

    bool enabled = false;
    int starts = 0;
    CDIBPtr lastInput;
    RECT lastTarget{};
    int lastReduced = 0;
    CDIBPtr result;
};
FakeSharpener* g_sharpener = nullptr;

TEST_F(CompanionTest, AReducedPictureIsSharpenedAsDrawnAndTheResultShownOnce)
{
    ImageViewCompanionMakers makers;
    makers.makeSharpener = [] {
        auto made = std::make_unique<FakeSharpener>();
        g_sharpener = made.get();
        return std::unique_ptr<IDisplayWorker>(std::move(made));
    };
    InstallImageViewCompanions(makers);
    MakeView(120, 90);
    FakeSharpener* sharpener = g_sharpener;
    view_->SetImage(OpenPattern(400, 300), 0, 0);
    view_->SetZoom(0.25, TRUE);
    view_->EnableDisplaySharpening(true);
    ASSERT_TRUE(view_->IsDisplaySharpeningOn());
    Grab();
    ASSERT_GE(sharpener->starts, 1);
    ASSERT_TRUE(sharpener->lastInput);
    EXPECT_EQ(sharpener->lastInput->GetWidth(), 100) << "the reduced rows, not the page";
    EXPECT_EQ(sharpener->lastInput->GetHeight(), 75);
    EXPECT_EQ(sharpener->lastReduced, 1);

    // The worker's result: a white picture of the reduced size.
    sharpener->result = CDIBFactory::GetInstance()->GetDIB(100, 75, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 75; ++y)
        std::memset(sharpener->result->GetRow(y), 0xFF, 300);
    SendMessageW(view_->GetWindow(), IVM_SHARPENING_DONE, 0, 0);
    QImage shown = Shown().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(shown.width(), 120);
    EXPECT_EQ(shown.pixel(30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(110, 30), qRgb(0, 0, 0)) << "outside the picture: background";
    shown = Grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown.pixel(30, 30), qRgb(255, 255, 255)) << "the next paint is plain again";
    view_.reset();
    g_sharpener = nullptr;
}

// An effect worker whose quick preview inverts the picture and whose
// threaded result is what the test gives.
struct FakeEffect : FakeSharpener {
    bool ApplyNow(const CDIBPtr& input, CDIBPtr& output) override
    {
        ++applied;
        const LONG w = input->GetWidth(), h = input->GetHeight();
        output = CDIBFactory::GetInstance()->GetDIB(w, h, 24, 0, nullptr, nullptr, false, 0);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                BYTE bgr[3];
                input->GetPixel(x, y, bgr);
                const BYTE inverted[3] = {static_cast<BYTE>(255 - bgr[0]), static_cast<BYTE>(255 - bgr[1]),
                                          static_cast<BYTE>(255 - bgr[2])};
                output->SetPixel24(x, y, inverted);
            }
        return true;
    }
    int applied = 0;
};
FakeEffect* g_effect = nullptr;

TEST_F(CompanionTest, ADisplayEffectShowsItsQuickPreviewUntilTheWorkersResultArrives)
{
    ImageViewCompanionMakers makers;
    makers.makeEffectWorker = [](int) {
        auto made = std::make_unique<FakeEffect>();
        g_effect = made.get();
        return std::unique_ptr<IDisplayWorker>(std::move(made));
    };
    InstallImageViewCompanions(makers);
    MakeView(120, 90);
    ASSERT_EQ(view_->SetDisplayEffect(1), 1);
    view_->SetImage(OpenPattern(100, 80), 0, 0);
    ASSERT_NE(g_effect, nullptr);
    QImage shown = Grab().convertToFormat(QImage::Format_RGB32);
    const QRgb source = Pattern(13, 17);
    EXPECT_EQ(shown.pixel(13, 17), qRgb(255 - qRed(source), 255 - qGreen(source), 255 - qBlue(source)));
    EXPECT_EQ(g_effect->applied, 1);

    // A decode end starts the worker on the whole page.
    SendMessageW(view_->GetWindow(), IVM_DECODE_END, 1, 0);
    EXPECT_EQ(g_effect->starts, 1);
    EXPECT_EQ(g_effect->lastInput, view_->GetImage()->GetPageDIB(0));

    g_effect->result = CDIBFactory::GetInstance()->GetDIB(100, 80, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < 80; ++y)
        std::memset(g_effect->result->GetRow(y), 0x40, 300);
    SendMessageW(view_->GetWindow(), IVM_EFFECT_DONE, 0, 0);
    shown = Shown().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(shown.width(), 120);
    EXPECT_EQ(shown.pixel(13, 17), qRgb(0x40, 0x40, 0x40));
    view_.reset();
    g_effect = nullptr;
}

} // namespace
} // namespace view_test
