// The navigator: its arithmetic, the messages it exchanges with the view,
// and the background reduction.
#include "framework/user/Window.h"
#include "imageview/navigator/NavigatorAutoState.h"
#include "imageview/navigator/NavigatorGeometry.h"
#include "imageview/navigator/NavigatorResize.h"
#include "imageview/navigator/SurveyWindow.h"
#include "imageview/navigator/SurveyWindowState.h"
#include "imageview/tests/CompanionTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <utility>

namespace {

TEST(NavigatorGeometry, VisibleAreaFollowsScrollPositionAndRange)
{
    struct Case {
        SIZE view;
        POINT scroll, range;
        NavigatorFractions expected;
    } cases[] = {
        {{400, 300}, {0, 0}, {0, 0}, {0.0, 0.0, 1.0, 1.0}},          // the picture fits entirely
        {{400, 300}, {0, 0}, {400, 300}, {0.0, 0.0, 0.5, 0.5}},
        {{400, 300}, {400, 150}, {400, 300}, {0.25, 0.5, 1.0, 0.75}},  // top, left, right, bottom
        {{0, 0}, {0, 0}, {0, 0}, {0.0, 0.0, 1.0, 1.0}},              // no view: nothing divides by 0
    };
    for (const Case& c : cases) {
        const NavigatorFractions area = ComputeVisibleArea(c.view, c.scroll, c.range);
        EXPECT_DOUBLE_EQ(area.top, c.expected.top) << c.scroll.x << "," << c.range.x;
        EXPECT_DOUBLE_EQ(area.left, c.expected.left) << c.scroll.x << "," << c.range.x;
        EXPECT_DOUBLE_EQ(area.right, c.expected.right) << c.scroll.x << "," << c.range.x;
        EXPECT_DOUBLE_EQ(area.bottom, c.expected.bottom) << c.scroll.x << "," << c.range.x;
    }
}

TEST(NavigatorGeometry, PointsCentreTheVisiblePartAndClampAtTheTopLeft)
{
    const SIZE client{200, 100}, view{400, 300};
    const POINT range{400, 300};
    const NavigatorFractions area = ComputeVisibleArea(view, POINT{0, 0}, range);  // half of each axis
    struct Case {
        POINT point;
        POINT expected;
    } cases[] = {
        {{100, 50}, {200, 150}},  // the middle: the visible half centred
        {{10, 5}, {0, 0}},        // near the corner: clamped on both axes
        {{-3, -3}, {0, 0}},
        {{0xFFF0, 20}, {0, 0}},   // a 16-bit coordinate with its sign bit set
        {{150, 75}, {400, 300}},
    };
    for (const Case& c : cases) {
        const POINT position = ScrollPositionForPoint(c.point, area, client, view, range);
        EXPECT_EQ(position.x, c.expected.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(position.y, c.expected.y) << c.point.x << "," << c.point.y;
    }
}

TEST(NavigatorGeometry, ClientSizeKeepsTheLargerSideAndThePicturesAspect)
{
    struct Case {
        SIZE client, picture, expected;
    } cases[] = {
        {{200, 200}, {400, 200}, {200, 100}},
        {{200, 200}, {200, 400}, {100, 200}},
        {{150, 200}, {300, 300}, {200, 200}},  // square pictures count as portrait
        {{200, 200}, {0, 300}, {200, 200}},    // a zero side leaves it alone
    };
    for (const Case& c : cases) {
        const SIZE size = ClientSizeForAspect(c.client, c.picture);
        EXPECT_EQ(size.cx, c.expected.cx) << c.picture.cx << "x" << c.picture.cy;
        EXPECT_EQ(size.cy, c.expected.cy) << c.picture.cx << "x" << c.picture.cy;
    }
}

// A view that records what the navigator sends and clamps scroll
// positions to 100 x 80.
std::vector<std::pair<UINT, POINT>> g_viewLog;
POINT g_viewScroll{0, 0};

LRESULT RecordingViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case IVM_SET_SCROLL_POS: {
        const POINT p = *reinterpret_cast<const POINT*>(lParam);
        g_viewScroll = POINT{std::min<LONG>(p.x, 100), std::min<LONG>(p.y, 80)};
        g_viewLog.emplace_back(message, p);
        return 0;
    }
    case IVM_GET_SCROLL_POS:
        *reinterpret_cast<POINT*>(lParam) = g_viewScroll;
        g_viewLog.emplace_back(message, g_viewScroll);
        return 0;
    case IVM_NAVIGATOR_WANTS_DRAGS:
        g_viewLog.emplace_back(message, POINT{});
        return 1;
    case IVM_NAVIGATOR_DRAG_START:
    case IVM_NAVIGATOR_DRAG_END:
    case IVM_NAVIGATOR_SCROLL_DONE:
        g_viewLog.emplace_back(message, POINT{});
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class NavigatorTest : public CompanionWindowTest {
protected:
    void SetUp() override
    {
        CompanionWindowTest::SetUp();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RecordingViewProc;
        wc.lpszClassName = L"RecordingImageView";
        RegisterClassExW(&wc);
        view = CreateWindowExW(0, L"RecordingImageView", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                               nullptr);
        navigator = CreateSurveyWindow(nullptr, view, TRUE);
        ASSERT_TRUE(navigator);
        SendMessageW(navigator, NVM_SET_VIEW, 0, reinterpret_cast<LPARAM>(view));
        g_viewLog.clear();
        g_viewScroll = POINT{0, 0};
    }
    void TearDown() override
    {
        DestroyWindow(view);
        StopNavigatorResize();
        CompanionWindowTest::TearDown();
    }
    void PumpNavigator()
    {
        MSG msg;
        while (PeekMessageW(&msg, navigator, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    std::vector<UINT> ViewMessages() const
    {
        std::vector<UINT> messages;
        for (const auto& entry : g_viewLog)
            messages.push_back(entry.first);
        return messages;
    }

    HWND view = nullptr;
    HWND navigator = nullptr;
};

} // namespace

TEST_F(NavigatorTest, DraggingScrollsTheViewAndReadsItsClampedPositionBack)
{
    const POINT range{400, 300};
    SendMessageW(navigator, NVM_SET_SCROLL_RANGE, 0, reinterpret_cast<LPARAM>(&range));
    SurveyWindowState* state = GetSurveyWindowState(navigator);
    ASSERT_TRUE(state);
    state->visible = ComputeVisibleArea(SIZE{400, 300}, POINT{0, 0}, range);

    SendMessageW(navigator, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
    SendMessageW(navigator, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 3));
    SendMessageW(navigator, WM_LBUTTONUP, 0, MAKELPARAM(2, 3));
    const std::vector<UINT> expected = {IVM_NAVIGATOR_WANTS_DRAGS,    IVM_NAVIGATOR_DRAG_START,     IVM_SET_SCROLL_POS,
                                        IVM_GET_SCROLL_POS,  IVM_SET_SCROLL_POS,  IVM_GET_SCROLL_POS,
                                        IVM_NAVIGATOR_DRAG_END,       IVM_NAVIGATOR_SCROLL_DONE};
    EXPECT_EQ(ViewMessages(), expected);
    // (150 - 50) / 200 x 800 and (150 - 50) / 200 x 600, clamped by the view.
    EXPECT_EQ(g_viewLog[2].second.x, 400);
    EXPECT_EQ(g_viewLog[2].second.y, 300);
    EXPECT_EQ(g_viewLog[3].second.x, 100);
    EXPECT_EQ(g_viewLog[4].second.x, 0) << "near the corner";
    EXPECT_EQ(g_viewLog[4].second.y, 0);
    EXPECT_FALSE(state->dragging);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NavigatorTest, WithoutLiveScrollingTheViewIsNotScrolledWhileDragging)
{
    SendMessageW(navigator, NVM_SET_LIVE_SCROLLING, 0, 0);
    SendMessageW(navigator, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    SendMessageW(navigator, WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    const std::vector<UINT> expected = {IVM_NAVIGATOR_WANTS_DRAGS, IVM_NAVIGATOR_DRAG_START, IVM_NAVIGATOR_DRAG_END};
    EXPECT_EQ(ViewMessages(), expected);
}

TEST_F(NavigatorTest, AClickInTheCloseBoxHidesTheNavigatorInsteadOfScrolling)
{
    ShowWindow(navigator, SW_SHOW);
    EXPECT_EQ(SendMessageW(navigator, NVM_GET_CLOSE_BOX, 0, 0), 0);
    EXPECT_EQ(SendMessageW(navigator, NVM_SET_CLOSE_BOX, 0, 1), 0);
    EXPECT_EQ(SendMessageW(navigator, NVM_GET_CLOSE_BOX, 0, 0), 1);
    RECT client{};
    GetClientRect(navigator, &client);
    SendMessageW(navigator, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 4, 3));
    EXPECT_TRUE(g_viewLog.empty());
    EXPECT_FALSE(IsWindowVisible(navigator));
    // Just outside the 10-pixel square it scrolls.
    SendMessageW(navigator, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 11, 3));
    SendMessageW(navigator, WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(g_viewLog.empty());
}

TEST_F(NavigatorTest, APictureNowIsReducedToTheClientAndShapesTheWindow)
{
    CDIBPtr wide = Rgb(400, 100, [](LONG, LONG) { return std::array<BYTE, 3>{10, 20, 30}; });
    SendMessageW(navigator, NVM_SET_PICTURE_NOW, 0, reinterpret_cast<LPARAM>(&wide));
    RECT client{};
    GetClientRect(navigator, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 50);
    SurveyWindowState* state = GetSurveyWindowState(navigator);
    ASSERT_TRUE(state->reduced);
    EXPECT_EQ(state->reduced->GetWidth(), 200);
    EXPECT_EQ(state->reduced->GetHeight(), 50);
    EXPECT_EQ(state->picture.cx, 400);
}

TEST_F(NavigatorTest, OnlyTheLastOfTwoBackgroundReductionsIsShown)
{
    CDIBPtr first = Rgb(3000, 3000, [](LONG, LONG) { return std::array<BYTE, 3>{200, 0, 0}; });
    CDIBPtr second = Rgb(300, 300, [](LONG, LONG) { return std::array<BYTE, 3>{0, 0, 200}; });
    SendMessageW(navigator, NVM_SET_PICTURE, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(navigator, NVM_SET_PICTURE, 0, reinterpret_cast<LPARAM>(&second));
    SurveyWindowState* state = GetSurveyWindowState(navigator);
    ASSERT_TRUE(testing_support::WaitUntil([&] {
        PumpNavigator();
        return static_cast<bool>(state->reduced);
    }));
    StopNavigatorResize();
    PumpNavigator();
    EXPECT_EQ(state->reduced->GetWidth(), 200);
    EXPECT_EQ(state->reduced->GetRow(0)[2], 200) << "the second picture's red";
    EXPECT_EQ(state->picture.cx, 300);
    // An empty picture clears what is shown.
    CDIBPtr none;
    SendMessageW(navigator, NVM_SET_PICTURE, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_FALSE(state->reduced);
}

TEST_F(NavigatorTest, StoppingTheReductionLeavesNoResult)
{
    CDIBPtr large = Rgb(3000, 3000, [](LONG x, LONG) { return std::array<BYTE, 3>{BYTE(x), 0, 0}; });
    SendMessageW(navigator, NVM_SET_PICTURE, 0, reinterpret_cast<LPARAM>(&large));
    SendMessageW(navigator, NVM_STOP_RESIZE, 0, 0);
    PumpNavigator();
    SurveyWindowState* state = GetSurveyWindowState(navigator);
    // Either the reduction was stopped (nothing) or it had already ended.
    if (!state->reduced) {
        EXPECT_FALSE(TakeNavigatorResizeResult());
    }
}

TEST(NavigatorAutoState, DefaultsToOnAndKeepsWhatIsWritten)
{
    testing_support::ScopedUserHome home;
    EXPECT_EQ(ReadNavigatorAutoState(), 1u);
    WriteNavigatorAutoState(0);
    EXPECT_EQ(ReadNavigatorAutoState(), 0u);
    WriteNavigatorAutoState(1);
    EXPECT_EQ(ReadNavigatorAutoState(), 1u);
}


TEST_F(NavigatorTest, OnlyThePartOutsideTheViewIsDarkened)
{
    CDIBPtr picture = Rgb(200, 200, [](LONG, LONG) { return std::array<BYTE, 3>{200, 200, 200}; });
    SendMessageW(navigator, NVM_SET_PICTURE_NOW, 0, reinterpret_cast<LPARAM>(&picture));
    // The whole picture fits: nothing is darkened.
    EXPECT_EQ(PaintedPixel(navigator, 100, 100), RGB(200, 200, 200));
    EXPECT_EQ(PaintedPixel(navigator, 180, 180), RGB(200, 200, 200));
    // The view shows the top-left quarter.
    const POINT range{400, 300};
    SendMessageW(navigator, NVM_SET_SCROLL_RANGE, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(PaintedPixel(navigator, 50, 50), RGB(200, 200, 200));
    const COLORREF outside = PaintedPixel(navigator, 180, 180);
    EXPECT_LT(GetRValue(outside), 200);
    EXPECT_GT(GetRValue(outside), 100) << "darkened, not blackened";
}

TEST_F(NavigatorTest, WithNothingToShowTheBackgroundIsTheGradient)
{
    SendMessageW(navigator, NVM_SET_GRADIENT, RGB(0, 0, 0), RGB(0, 0, 250));
    EXPECT_LT(GetBValue(PaintedPixel(navigator, 100, 2)), 20);
    EXPECT_GT(GetBValue(PaintedPixel(navigator, 100, 197)), 230);
}
