#include "common/curves/CurvePointList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingCanvas : ICurvePointCanvas {
  struct Call {
    CurveBox box;
    CurveColour colour;
  };
  std::vector<Call> calls;
  void OutlineBox(const CurveBox& box, CurveColour colour) override {
    calls.push_back({box, colour});
  }
};

}  // namespace

TEST(CurvePointListTest, KeepsPointsInOrderOfX) {
  CurvePointList list;
  for (LONG x : {10, 5, 20}) EXPECT_TRUE(list.Insert(x, x));
  EXPECT_TRUE(list.Insert(10, 99));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.At(0).x, 5);
  EXPECT_EQ(list.At(1).y, 10);
  EXPECT_EQ(list.At(2).y, 99);  // after the first 10
  EXPECT_EQ(list.At(3).x, 20);
  EXPECT_EQ(list.FindX(10), 1);
  EXPECT_EQ(list.FindX(11), -1);

  const CurvePoint& p = list.At(0);
  EXPECT_EQ(p.halfSize, 3);
  EXPECT_EQ(p.box.left, 2);
  EXPECT_EQ(p.box.bottom, 8);
  EXPECT_FALSE(p.fixed);
  EXPECT_FALSE(p.selected);
}

TEST(CurvePointListTest, RemoveAtChecksTheIndex) {
  CurvePointList list;
  EXPECT_FALSE(list.RemoveAt(0));
  list.Insert(1, 1);
  list.Insert(2, 2);
  EXPECT_FALSE(list.RemoveAt(2));
  EXPECT_FALSE(list.RemoveAt(-1));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.RemoveAt(0));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0).x, 2);
}

TEST(CurvePointListTest, HitTestIncludesLeftAndTopEdgesOnly) {
  CurvePointList list;
  list.Insert(100, 50);
  struct Case {
    LONG x;
    LONG y;
    int expected;
  };
  const Case cases[] = {{92, 50, 0},  {108, 50, -1}, {107, 50, 0}, {100, 42, 0},
                        {100, 58, -1}, {100, 57, 0},  {91, 50, -1}};
  for (const Case& c : cases) EXPECT_EQ(list.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CurvePointListTest, DrawingPicksTheColourByState) {
  CurvePointList list;
  list.Insert(0, 0);
  list.Insert(10, 10);
  list.Insert(20, 20);
  list.At(0).fixed = 1;
  list.At(1).selected = 1;
  list.At(1).fixed = 1;
  list.At(2).MoveTo(30, 40);
  RecordingCanvas canvas;
  list.DrawAll(canvas);
  ASSERT_EQ(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[0].colour, CurvePoint::kFixedColour);
  EXPECT_EQ(canvas.calls[1].colour, CurvePoint::kSelectedColour);
  EXPECT_EQ(canvas.calls[2].colour, CurvePoint::kNormalColour);
  EXPECT_EQ(canvas.calls[2].box.left, 27);
  EXPECT_EQ(canvas.calls[2].box.top, 37);
}
