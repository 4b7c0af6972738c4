// The view's side of its companions, reached through the makers that the
// navigator, magnifier and display-effect modules install.
#include "imageview/tests/ViewTestSupport.h"
#include "imageview/view/ImageViewCompanions.h"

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
    MakeView(200, 100);
    view_->SetImage(OpenPattern(40, 30), 0, 0);
    EXPECT_FALSE(view_->IsDisplaySharpeningOn());
    view_->ToggleDisplaySharpening();
    EXPECT_FALSE(view_->IsDisplaySharpeningOn());
    EXPECT_EQ(view_->SetDisplayEffect(3), 1);
    EXPECT_EQ(view_->SetDisplayEffect(3), 0) << "the same effect again changes nothing";
    EXPECT_EQ(view_->EndDisplayEffect(), 1);
}

} // namespace
} // namespace view_test
