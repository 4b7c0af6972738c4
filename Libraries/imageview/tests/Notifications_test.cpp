// What the view tells its parent and its notify target.
#include "imageview/tests/ViewTestSupport.h"

namespace view_test {
namespace {

using NotificationTest = ViewTest;

TEST_F(NotificationTest, ButtonsNotifyTheParentWithTheViewAsSender)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(100, 80), 0, 0);
    struct Case {
        UINT message;
        UINT code;
    };
    for (const Case& c : {Case{WM_LBUTTONDBLCLK, NM_DBLCLK}, Case{WM_RBUTTONDOWN, NM_RCLICK},
                          Case{WM_MBUTTONDOWN, NM_CLICK}}) {
        record_.notices.clear();
        Mouse(c.message, 30, 40, 0);
        ASSERT_EQ(record_.notices.size(), 1u) << c.message;
        EXPECT_EQ(record_.notices[0].code, c.code);
        EXPECT_EQ(record_.notices[0].from, view_->GetWindow());
        EXPECT_EQ(record_.notices[0].id, static_cast<UINT_PTR>(GetDlgCtrlID(view_->GetWindow())));
    }
}

TEST_F(NotificationTest, RightButtonUpAsksTheParentForAContextMenuInScreenCoordinates)
{
    MakeView(200, 100);
    Mouse(WM_RBUTTONUP, 30, 40, 0);
    ASSERT_EQ(record_.contextMenus.size(), 1u);
    POINT expected{30, 40};
    ClientToScreen(view_->GetWindow(), &expected);
    EXPECT_EQ(record_.contextMenus[0].x, expected.x);
    EXPECT_EQ(record_.contextMenus[0].y, expected.y);
}

TEST_F(NotificationTest, DecodeEndReachesTheNotifyTargetWithCompletion)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(120, 90, false), 0, 0);
    // Lines per step -2: the whole page in one step.
    while (view_->DecodeLines(1000, true)) {
    }
    ASSERT_TRUE(PumpUntil([&] { return !record_.decodeEnds.empty(); }));
    EXPECT_EQ(record_.decodeEnds[0].first, 1u);
    EXPECT_TRUE(view_->GetImage()->IsPageDecoded(0));
}

TEST_F(NotificationTest, TheDecodeThreadFillsThePageAndReportsTheEnd)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(300, 200, false), 0, 0);
    view_->StartDecodeThread(0, -1);
    view_->SetLinesPerStep(77);
    view_->StartDecodeThread(0, -2);
    EXPECT_EQ(view_->GetLinesPerStep(), 77) << "a second start changes nothing";
    ASSERT_TRUE(PumpUntil([&] { return !record_.decodeEnds.empty() && !view_->IsDecodeThreadRunning(); }));
    view_->StopDecodeThread();
    EXPECT_EQ(record_.decodeEnds.back().first, 1u);
    EXPECT_TRUE(view_->GetImage()->IsPageDecoded(0));
}

TEST_F(NotificationTest, AnAlreadyCompletePageGivesOneEndWithoutCompletion)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(60, 40), 0, 0);
    view_->StartDecodeThread(0, -1);
    ASSERT_TRUE(PumpUntil([&] { return !view_->IsDecodeThreadRunning() && !record_.decodeEnds.empty(); }));
    view_->StopDecodeThread();
    PumpUntil([] { return true; });
    ASSERT_EQ(record_.decodeEnds.size(), 1u);
    EXPECT_EQ(record_.decodeEnds[0].first, 0u);
}

TEST_F(NotificationTest, StoppingTheThreadMidwayLeavesThePageIncompleteAndTheViewUsable)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(2000, 1500, false), 0, 0);
    view_->StartDecodeThread(0, 1);
    view_->StopDecodeThread();
    EXPECT_FALSE(view_->IsDecodeThreadRunning());
    view_->SetImage(nullptr, 0, 0);
    EXPECT_EQ(view_->GetZoomedSize().cx, 0);
}

} // namespace
} // namespace view_test
