// Dragging the picture, the rubber band, the selection and its handles.
#include "imageview/tests/ViewTestSupport.h"
#include "imageview/view/SelectionHandles.h"

namespace view_test {
namespace {

class MouseTest : public ViewTest {
protected:
    // A 400 x 300 page at 100 % in a 200 x 100 view: scrollable.
    void ScrollablePicture()
    {
        MakeView(200, 100);
        view_->SetImage(OpenPattern(400, 300), 0, 0);
        view_->SetZoom(1.0, TRUE);
    }
    // A 100 x 80 page that fits the 200 x 100 view.
    void FittingPicture()
    {
        MakeView(200, 100);
        view_->SetImage(OpenPattern(100, 80), 0, 0);
    }
    void Drag(POINT from, POINT to, WPARAM keys = 0)
    {
        Mouse(WM_LBUTTONDOWN, from.x, from.y, keys | MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2, keys | MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, to.x, to.y, keys | MK_LBUTTON);
        Mouse(WM_LBUTTONUP, to.x, to.y, keys);
    }
};

TEST_F(MouseTest, DraggingAScrollablePictureScrollsItByTheMovement)
{
    ScrollablePicture();
    view_->ScrollBy(100, 100);
    Mouse(WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
    EXPECT_TRUE(view_->IsPanning());
    Mouse(WM_MOUSEMOVE, 30, 40, MK_LBUTTON);
    EXPECT_EQ(view_->GetScrollPos().x, 120);
    EXPECT_EQ(view_->GetScrollPos().y, 110);
    view_->SetPanSpeed(2);
    Mouse(WM_MOUSEMOVE, 35, 45, MK_LBUTTON);
    EXPECT_EQ(view_->GetScrollPos().x, 110);
    EXPECT_EQ(view_->GetScrollPos().y, 100);
    Mouse(WM_LBUTTONUP, 35, 45, 0);
    EXPECT_FALSE(view_->IsPanning());
    EXPECT_TRUE(IsRectEmpty(&(const RECT&)view_->GetSelectionRect(1))) << "panning draws no selection";
}

TEST_F(MouseTest, SwallowedMovesStillUpdateTheLastPointSoThePictureDoesNotJump)
{
    ScrollablePicture();
    view_->ScrollBy(100, 100);
    Mouse(WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
    view_->IgnoreMouseMoves(1);
    Mouse(WM_MOUSEMOVE, 10, 10, MK_LBUTTON);
    EXPECT_EQ(view_->GetScrollPos().x, 100);
    Mouse(WM_MOUSEMOVE, 5, 10, MK_LBUTTON);
    EXPECT_EQ(view_->GetScrollPos().x, 105) << "only the move after the swallowed one counts";
}

TEST_F(MouseTest, RubberBandBecomesASelectionWhenWiderOrHigherThanTwoPixels)
{
    struct Case {
        POINT to;
        bool kept;
    };
    FittingPicture();
    view_->SetSelectMode();
    for (const Case& c : {Case{{12, 12}, false}, Case{{13, 11}, true}, Case{{60, 40}, true}}) {
        view_->ClearSelection();
        const int before = view_->selectionDone;
        // Far enough from the start for the band to begin, then back.
        Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 50, 50, MK_LBUTTON);
        EXPECT_TRUE(view_->IsRubberBandActive());
        Mouse(WM_MOUSEMOVE, c.to.x, c.to.y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, c.to.x, c.to.y, 0);
        EXPECT_FALSE(view_->IsRubberBandActive());
        const RECT selection = view_->GetSelectionRect(1);
        EXPECT_EQ(!IsRectEmpty(&selection), c.kept) << c.to.x << "," << c.to.y;
        EXPECT_EQ(view_->selectionDone - before, c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(selection.left, 10);
            EXPECT_EQ(selection.top, 10);
            EXPECT_EQ(selection.right, c.to.x);
            EXPECT_EQ(selection.bottom, c.to.y);
        }
    }
}

TEST_F(MouseTest, SelectionIsKeptInPagePixelsAndClippedToThePage)
{
    MakeView(200, 100);
    view_->SetImage(OpenPattern(100, 80), 0, 0);
    view_->SetZoom(0.5, TRUE);
    view_->SetSelectMode();
    Drag({10, 4}, {150, 90});
    const RECT page = view_->GetSelectionRect(1);
    EXPECT_EQ(page.left, 20);
    EXPECT_EQ(page.top, 8);
    EXPECT_EQ(page.right, 100) << "clipped to the zoomed page, 50 wide";
    EXPECT_EQ(page.bottom, 80);
    const RECT window = view_->GetSelectionRect(0);
    EXPECT_EQ(window.right, 50);
    EXPECT_TRUE(view_->HitTestSelection(POINT{20, 20}));
    EXPECT_FALSE(view_->HitTestSelection(POINT{60, 20}));
}

TEST_F(MouseTest, AClickInsideTheSelectionKeepsItAndOutsideClearsItOnlyWhereThePictureCannotPan)
{
    struct Case {
        const char* name;
        bool scrollable;
        bool selectMode;
        WPARAM keys;
        bool kept;
    };
    for (const Case& c : {Case{"scroll mode, scrollable", true, false, 0, true},
                          Case{"shift held", true, false, MK_SHIFT, false},
                          Case{"picture fits", false, false, 0, false},
                          Case{"select mode", true, true, 0, false}}) {
        view_.reset();
        if (parent_)
            DestroyWindow(parent_);
        c.scrollable ? ScrollablePicture() : FittingPicture();
        view_->SetSelection(RECT{10, 10, 60, 60});
        if (c.selectMode)
            view_->SetSelectMode();
        Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 20, 20, 0);
        EXPECT_EQ(view_->selectionClicks, 1) << c.name;
        RECT r = view_->GetSelectionRect(1);
        EXPECT_FALSE(IsRectEmpty(&r)) << c.name;
        Mouse(WM_LBUTTONDOWN, 90, 80, MK_LBUTTON | c.keys);
        Mouse(WM_LBUTTONUP, 90, 80, c.keys);
        r = view_->GetSelectionRect(1);
        EXPECT_EQ(!IsRectEmpty(&r), c.kept) << c.name;
    }
}

TEST_F(MouseTest, DraggingTheTopLeftHandlePastTheOppositeCornerBecomesTheBottomRightHandle)
{
    FittingPicture();
    view_->SetSelectMode();
    view_->EnableHandles(true);
    view_->SetSelection(RECT{20, 20, 40, 50});
    Mouse(WM_MOUSEMOVE, 20, 20, 0);
    Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    EXPECT_EQ(view_->GetGrabbedHandle(), 1);
    Mouse(WM_MOUSEMOVE, 70, 75, MK_LBUTTON);
    EXPECT_TRUE(view_->IsRubberBandActive());
    EXPECT_EQ(view_->GetGrabbedHandle(), 8);
    Mouse(WM_LBUTTONUP, 70, 75, 0);
    const RECT r = view_->GetSelectionRect(1);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 70);
    EXPECT_EQ(r.bottom, 75);
    EXPECT_EQ(view_->GetGrabbedHandle(), 0);
}

TEST_F(MouseTest, ZoomModeNeitherPansNorSelectsWithoutShiftAndRightDragsScrollOnlyInToolModes)
{
    ScrollablePicture();
    view_->ScrollBy(50, 50);
    view_->SetZoomMode();
    Drag({20, 20}, {80, 70});
    EXPECT_EQ(view_->GetScrollPos().x, 50);
    RECT r = view_->GetSelectionRect(1);
    EXPECT_TRUE(IsRectEmpty(&r));
    Drag({20, 20}, {80, 70}, MK_SHIFT);
    r = view_->GetSelectionRect(1);
    EXPECT_FALSE(IsRectEmpty(&r)) << "Shift draws a band in zoom mode";

    // Right drag: scrolls in zoom and select mode, not in scroll mode.
    struct Case {
        void (ImageView::*mode)();
        int moved;
    };
    for (const Case& c : {Case{&ImageView::SetZoomMode, 10}, Case{&ImageView::SetSelectMode, 10},
                          Case{&ImageView::SetScrollMode, 0}}) {
        (view_.get()->*c.mode)();
        Mouse(WM_MOUSEMOVE, 40, 40, 0);
        const POINT before = view_->GetScrollPos();
        Mouse(WM_MOUSEMOVE, 30, 40, MK_RBUTTON);
        EXPECT_EQ(view_->GetScrollPos().x - before.x, c.moved);
    }
}

TEST_F(MouseTest, AutoScrollStartsOnlyInTheTwoOutermostPixelColumnsOrRows)
{
    struct Case {
        POINT at;
        bool starts;
    };
    for (const Case& c : {Case{{197, 50}, false}, Case{{198, 50}, true}, Case{{2, 50}, false}, Case{{1, 50}, true},
                          Case{{100, 97}, false}, Case{{100, 98}, true}, Case{{100, 0}, true}}) {
        view_.reset();
        if (parent_)
            DestroyWindow(parent_);
        ScrollablePicture();
        view_->ScrollBy(20, 20);
        view_->SetSelectMode();
        Mouse(WM_LBUTTONDOWN, 100, 50, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 130, 70, MK_LBUTTON);
        ASSERT_TRUE(view_->IsRubberBandActive());
        Mouse(WM_MOUSEMOVE, c.at.x, c.at.y, MK_LBUTTON);
        EXPECT_EQ(view_->AutoScrolling(), c.starts) << c.at.x << "," << c.at.y;
    }
}

TEST_F(MouseTest, ScrollingInAToolModeIsRemembered)
{
    ScrollablePicture();
    view_->ScrollBy(5, 0);
    EXPECT_FALSE(view_->HasScrolledInToolMode());
    view_->SetSelectMode();
    view_->ScrollBy(5, 0);
    EXPECT_TRUE(view_->HasScrolledInToolMode());
}

TEST(SelectionHandlesTest, MirroredHandleFollowsTheTurnedEdges)
{
    // Columns: only left/right swapped, only top/bottom swapped, both.
    const int expected[9][3] = {{0, 0, 0}, {3, 6, 8}, {2, 7, 7}, {1, 8, 6}, {5, 4, 5},
                                {4, 5, 4}, {8, 1, 3}, {7, 2, 2}, {6, 3, 1}};
    const RECT turned[3] = {{10, 0, 0, 10}, {0, 10, 10, 0}, {10, 10, 0, 0}};
    for (int handle = 1; handle <= 8; ++handle) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(MirroredHandle(handle, turned[k]), expected[handle][k]) << handle << " " << k;
        EXPECT_EQ(MirroredHandle(handle, RECT{0, 0, 10, 10}), handle);
    }
}

TEST(SelectionHandlesTest, HandleSquaresSitOnCornersAndEdgeMiddles)
{
    const RECT frame{10, 20, 50, 60};
    struct Case {
        int handle;
        POINT centre;
    };
    for (const Case& c : {Case{1, {10, 20}}, Case{2, {30, 20}}, Case{3, {50, 20}}, Case{4, {10, 40}},
                          Case{5, {50, 40}}, Case{6, {10, 60}}, Case{7, {30, 60}}, Case{8, {50, 60}}}) {
        const RECT square = GetHandleRect(frame, c.handle);
        EXPECT_EQ(square.right - square.left, 8);
        EXPECT_EQ(square.bottom - square.top, 8);
        EXPECT_EQ(square.left, c.centre.x - 4);
        EXPECT_EQ(square.bottom, c.centre.y + 4);
        EXPECT_EQ(HitTestHandles(frame, c.centre), c.handle);
    }
    EXPECT_EQ(HitTestHandles(frame, POINT{30, 40}), 0);
}

} // namespace
} // namespace view_test
