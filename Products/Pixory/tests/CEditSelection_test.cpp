// The edit selection: its mask, bounds and empty flag through every
// operation, with small masks whose pictures show which pixels changed.
#include "app/selection/CEditSelection.h"
#include "imaging/buffer/DIB.h"
#include "imaging/tests/DibTestSupport.h"
#include "imaging/tests/MaskTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Picture = MaskPicture;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

BYTE& Pixel(const CDIBPtr& mask, LONG x, LONG y) { return mask->GetRow(mask->GetHeight() - 1 - y)[x]; }


#define EXPECT_RECT(actual, l, t, r, b) EXPECT_TRUE(SameRect(actual, RECT{l, t, r, b}))

using EditSelectionTest = DibFactoryTest;

TEST_F(EditSelectionTest, ANewSelectionIsEmptyEverywhere)
{
    CEditSelection selection(640, 480);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(selection.IsMaskEmpty());
    EXPECT_RECT(selection.GetBounds(), 0, 0, 0, 0);
    EXPECT_EQ(selection.GetWidth(), 640);
    EXPECT_EQ(selection.GetHeight(), 480);
    EXPECT_FALSE(selection.IsSelected(POINT{0, 0}));
    EXPECT_FALSE(selection.IsSelected(POINT{639, 479}));
}

TEST_F(EditSelectionTest, SelectAllInvertAndClear)
{
    CEditSelection selection(10, 5);
    selection.SelectAll();
    const CDIBPtr mask = selection.GetMask();
    EXPECT_EQ(mask->GetStride(), 12u);
    EXPECT_EQ(PictureOfMask(mask), Picture(5, "##########"));
    EXPECT_TRUE(MaskPaddingIsClear(mask));
    EXPECT_FALSE(selection.IsEmpty());
    EXPECT_RECT(selection.GetBounds(), 0, 0, 9, 4);

    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_RECT(selection.GetBounds(), 0, 0, 0, 0);
    selection.Invert();
    EXPECT_EQ(PictureOfMask(mask), Picture(5, "##########"));
    EXPECT_FALSE(selection.IsEmpty());

    Pixel(mask, 3, 2) = 100;
    selection.Invert();
    EXPECT_EQ(Pixel(mask, 3, 2), 155);
    EXPECT_TRUE(MaskPaddingIsClear(mask));
    selection.Invert();
    EXPECT_EQ(Pixel(mask, 3, 2), 100);
    EXPECT_EQ(Pixel(mask, 0, 0), 255);
}

TEST_F(EditSelectionTest, ASinglePixelOfOneCountsAfterUpdate)
{
    CEditSelection selection(8, 6);
    Pixel(selection.GetMask(), 5, 2) = 1;
    EXPECT_TRUE(selection.IsEmpty());  // painting through the mask waits for Update
    selection.Update();
    EXPECT_FALSE(selection.IsEmpty());
    EXPECT_TRUE(selection.IsSelected(POINT{5, 2}));
    EXPECT_RECT(selection.GetBounds(), 5, 2, 5, 2);
}

TEST_F(EditSelectionTest, PolygonPointsWidenTheBoundsAndGrowTheirRoom)
{
    CEditSelection selection(20, 20);
    selection.AddPolygonPoint(POINT{3, 4});
    EXPECT_RECT(selection.GetBounds(), 3, 4, 4, 5);
    EXPECT_EQ(selection.GetPointCapacity(), 500);
    for (int i = 1; i < 501; ++i)
        selection.AddPolygonPoint(POINT{i % 20, i % 7});
    EXPECT_EQ(selection.GetPointCount(), 501);
    EXPECT_EQ(selection.GetPointCapacity(), 1000);
    selection.SetCombineMode(CEditSelection::Replace);
    EXPECT_EQ(selection.GetPointCount(), 0);
}

TEST_F(EditSelectionTest, SubtractOnAnEmptySelectionBecomesReplace)
{
    CEditSelection selection(8, 6);
    selection.SetCombineMode(CEditSelection::Subtract);
    EXPECT_EQ(selection.GetCombineMode(), CEditSelection::Replace);

    selection.DrawShape(RECT{1, 1, 4, 3}, CEditSelection::Subtract, CEditSelection::ShapeRectangle);
    EXPECT_EQ(PictureOfMask(selection.GetMask()),
              (Picture{"........", ".###....", ".###....", "........", "........", "........"}));
    selection.SetCombineMode(CEditSelection::Subtract);
    EXPECT_EQ(selection.GetCombineMode(), CEditSelection::Subtract);
}

// Figures drawn one after another on a 8 x 6 selection: the mode of each and
// the mask afterwards.
struct FigureStep {
    const char* name;
    RECT box;
    int mode;
    int shape;
    Picture after;
};

TEST_F(EditSelectionTest, FiguresCombineByTheirMode)
{
    const FigureStep steps[] = {
        {"replace rectangle", {2, 1, 6, 5}, CEditSelection::Replace, CEditSelection::ShapeRectangle,
         {"........", "..####..", "..####..", "..####..", "..####..", "........"}},
        {"add rectangle, box given backwards", {2, 2, 0, 0}, CEditSelection::Add, CEditSelection::ShapeRectangle,
         {"##......", "######..", "..####..", "..####..", "..####..", "........"}},
        {"subtract rectangle", {3, 0, 8, 3}, CEditSelection::Subtract, CEditSelection::ShapeRectangle,
         {"##......", "###.....", "..#.....", "..####..", "..####..", "........"}},
        {"unknown mode draws nothing", {0, 0, 8, 6}, 7, CEditSelection::ShapeRectangle,
         {"##......", "###.....", "..#.....", "..####..", "..####..", "........"}},
        {"replace ellipse", {0, 0, 8, 6}, CEditSelection::Replace, CEditSelection::ShapeEllipse,
         {"..####..", ".######.", "########", "########", ".######.", "..####.."}},
        {"subtract ellipse", {2, 1, 6, 5}, CEditSelection::Subtract, CEditSelection::ShapeEllipse,
         {"..####..", ".##..##.", "##....##", "##....##", ".##..##.", "..####.."}},
    };
    CEditSelection selection(8, 6);
    for (const FigureStep& step : steps) {
        SCOPED_TRACE(step.name);
        selection.DrawShape(step.box, step.mode, step.shape);
        EXPECT_EQ(PictureOfMask(selection.GetMask()), step.after);
        EXPECT_TRUE(MaskPaddingIsClear(selection.GetMask()));
    }
    EXPECT_RECT(selection.GetBounds(), 0, 0, 7, 5);
}

TEST_F(EditSelectionTest, ABoxAndItsReverseSelectTheSamePixels)
{
    for (const RECT& box : {RECT{2, 3, 6, 8}, RECT{6, 8, 2, 3}}) {
        CEditSelection selection(10, 10);
        selection.DrawShape(box, CEditSelection::Replace, CEditSelection::ShapeRectangle);
        for (LONG y = 0; y < 10; ++y)
            for (LONG x = 0; x < 10; ++x)
                EXPECT_EQ(selection.IsSelected(POINT{x, y}), x >= 2 && x <= 5 && y >= 3 && y <= 7) << x << "," << y;
        EXPECT_RECT(selection.GetBounds(), 2, 3, 5, 7);
    }
}

TEST_F(EditSelectionTest, AReplacedEllipseBeyondTheMaskKeepsAOnePixelMargin)
{
    const LONG width = 30, height = 20;
    CEditSelection ellipse(width, height);
    ellipse.DrawShape(RECT{-5, -5, width + 5, height + 5}, CEditSelection::Replace, CEditSelection::ShapeEllipse);
    EXPECT_RECT(ellipse.GetBounds(), 1, 1, width - 2, height - 2);

    CEditSelection rectangle(width, height);
    rectangle.DrawShape(RECT{-5, -5, width + 5, height + 5}, CEditSelection::Replace, CEditSelection::ShapeRectangle);
    EXPECT_RECT(rectangle.GetBounds(), 0, 0, width - 1, height - 1);
    EXPECT_EQ(PictureOfMask(rectangle.GetMask()), Picture(height, std::string(width, '#')));
}

struct PolygonStep {
    const char* name;
    int mode;
    std::vector<POINT> points;
    Picture after;
};

TEST_F(EditSelectionTest, FreeHandFiguresCombineByTheModeSetWhenTheyBegan)
{
    const PolygonStep steps[] = {
        {"replace", CEditSelection::Replace, {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
         {"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"}},
        {"add a triangle", CEditSelection::Add, {{7, 0}, {7, 5}, {3, 5}},
         {".......#", ".#######", ".#######", ".#######", ".#######", "...#####"}},
        {"subtract a line", CEditSelection::Subtract, {{0, 2}, {7, 2}},
         {".......#", ".#######", "........", ".#######", ".#######", "...#####"}},
        {"one point in replace mode clears", CEditSelection::Replace, {{4, 4}},
         {"........", "........", "........", "........", "........", "........"}},
    };
    CEditSelection selection(8, 6);
    for (const PolygonStep& step : steps) {
        SCOPED_TRACE(step.name);
        selection.SetCombineMode(step.mode);
        for (const POINT& point : step.points)
            selection.AddPolygonPoint(point);
        selection.FillPolygon();
        EXPECT_EQ(PictureOfMask(selection.GetMask()), step.after);
        EXPECT_EQ(selection.GetPointCount(), static_cast<int>(step.points.size()));
    }
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_RECT(selection.GetBounds(), 0, 0, 0, 0);
}

TEST_F(EditSelectionTest, OffsetMovesPixelsAndLimitsTheBounds)
{
    const LONG width = 6, height = 5;
    CEditSelection selection(width, height);
    const CDIBPtr original = selection.GetMask();
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            Pixel(original, x, y) = static_cast<BYTE>(1 + x + 10 * y);
    selection.Update();
    selection.Offset(3, -2);
    const CDIBPtr moved = selection.GetMask();
    EXPECT_NE(moved.Get(), original.Get());
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const bool fromInside = x - 3 >= 0 && y + 2 < height;
            EXPECT_EQ(Pixel(moved, x, y), fromInside ? 1 + (x - 3) + 10 * (y + 2) : 0) << x << "," << y;
        }
    EXPECT_TRUE(MaskPaddingIsClear(moved));
    EXPECT_RECT(selection.GetBounds(), 3, 0, 6, 2);
    EXPECT_FALSE(selection.IsEmpty());  // no Update

    for (const POINT& far : {POINT{width, 0}, POINT{0, -height}, POINT{-width - 3, 2}}) {
        CEditSelection other(width, height);
        other.SelectAll();
        other.Offset(far.x, far.y);
        EXPECT_TRUE(other.IsMaskEmpty());
    }
}

TEST_F(EditSelectionTest, PointsOutsideTheMaskAreNotSelected)
{
    CEditSelection selection(4, 3);
    selection.SelectAll();
    for (const POINT& point : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 3}})
        EXPECT_FALSE(selection.IsSelected(point));
    EXPECT_TRUE(selection.IsSelected(POINT{3, 2}));
}

TEST_F(EditSelectionTest, CopiesHaveMasksOfTheirOwn)
{
    CEditSelection empty(7, 3);
    const CEditSelection emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.IsEmpty());
    EXPECT_TRUE(emptyCopy.IsMaskEmpty());
    EXPECT_EQ(emptyCopy.GetWidth(), 7);
    EXPECT_RECT(emptyCopy.GetBounds(), 0, 0, 0, 0);

    CEditSelection selected(7, 3);
    selected.DrawShape(RECT{1, 0, 3, 2}, CEditSelection::Replace, CEditSelection::ShapeRectangle);
    selected.m_stroke = 1;
    selected.SetCombineMode(CEditSelection::Add);
    const CEditSelection copy(selected);
    EXPECT_NE(copy.GetMask().Get(), selected.GetMask().Get());
    EXPECT_EQ(PictureOfMask(copy.GetMask()), PictureOfMask(selected.GetMask()));
    EXPECT_RECT(copy.GetBounds(), 1, 0, 2, 1);
    EXPECT_EQ(copy.m_stroke, 1);
    EXPECT_EQ(copy.GetCombineMode(), CEditSelection::Replace);

    const CDIBPtr copied = selected.CopyMask();
    EXPECT_NE(copied.Get(), selected.GetMask().Get());
    EXPECT_EQ(PictureOfMask(copied), PictureOfMask(selected.GetMask()));

    const CEditSelection fromImage(copied);
    EXPECT_FALSE(fromImage.IsEmpty());
    EXPECT_RECT(fromImage.GetBounds(), 1, 0, 2, 1);
    EXPECT_NE(fromImage.GetMask().Get(), copied.Get());
}

TEST_F(EditSelectionTest, WithoutAMaskImageNothingChangesAndAllReadsEmpty)
{
    factory.reset();
    DestroyDIBFactory();  // no factory: the mask cannot be made
    CEditSelection selection(10, 10);
    selection.SelectAll();
    selection.DrawShape(RECT{0, 0, 5, 5}, CEditSelection::Replace, CEditSelection::ShapeRectangle);
    selection.AddPolygonPoint(POINT{1, 1});
    selection.FillPolygon();
    selection.Invert();
    selection.Offset(1, 1);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(selection.IsMaskEmpty());
    EXPECT_FALSE(selection.IsSelected(POINT{1, 1}));
    EXPECT_EQ(selection.GetWidth(), 0);
    EXPECT_FALSE(selection.CopyMask());
    selection.Update();
    EXPECT_RECT(selection.GetBounds(), 0, 0, 0, 0);
    CreateDIBFactory();
    factory = CDIBFactory::GetInstance();
}

}  // namespace
