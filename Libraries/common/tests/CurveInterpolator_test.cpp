#include "common/curves/CurveInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<CurveInterpolator> Curve(std::initializer_list<CurvePair> points, int mode) {
  auto curve = std::make_unique<CurveInterpolator>();
  curve->Init();
  curve->SetMode(mode);
  curve->LoadPairs(points.begin(), static_cast<int>(points.size()));
  curve->ComputeCoefficients();
  return curve;
}

}  // namespace

TEST(CurveInterpolatorTest, EdgePointsInEveryMode) {
  struct Case {
    int mode;
    double x;
    double y;
  };
  const Case straight[] = {
      {CurveInterpolator::kLinear, 127.5, 127.5}, {CurveInterpolator::kCosine, 127.5, 127.5},
      {CurveInterpolator::kCosine, 25.5, 6.2403},  {CurveInterpolator::kLinear, 255, 255},
      {CurveInterpolator::kCosine, 0, 0},          {CurveInterpolator::kLinear, -0.5, 0},
      {CurveInterpolator::kCosine, 255.5, 0},      {CurveInterpolator::kCubic, 255, 255},
  };
  for (const Case& c : straight) {
    auto curve = Curve({{0, 0}, {255, 255}}, c.mode);
    EXPECT_NEAR(curve->Evaluate(c.x), c.y, 1e-3) << "mode " << c.mode << " at " << c.x;
  }
  auto cubic = Curve({{0, 0}, {128, 128}, {255, 255}}, CurveInterpolator::kCubic);
  EXPECT_DOUBLE_EQ(cubic->Evaluate(64), 64);
  EXPECT_DOUBLE_EQ(cubic->Evaluate(128), 128);
  EXPECT_DOUBLE_EQ(cubic->Evaluate(255), 255);
  EXPECT_EQ(cubic->Evaluate(-1), 0);
  EXPECT_EQ(cubic->Evaluate(256), 0);
}

TEST(CurveInterpolatorTest, NaturalSplineThroughABend) {
  auto curve = Curve({{0, 0}, {100, 200}, {255, 255}}, CurveInterpolator::kCubic);
  // Passes through every point, and the bend bulges above the straight line.
  EXPECT_NEAR(curve->Evaluate(0), 0, 1e-9);
  EXPECT_NEAR(curve->Evaluate(100), 200, 1e-9);
  EXPECT_NEAR(curve->Evaluate(255), 255, 1e-9);
  EXPECT_GT(curve->Evaluate(50), 100);
  // Natural ends: the second derivative is zero at the first point.
  EXPECT_EQ(curve->c[0], 0);
  EXPECT_EQ(curve->c[2], 0);
}

TEST(CurveInterpolatorTest, DegenerateCountsDoNotReadPastThePoints) {
  CurveInterpolator curve;
  curve.Init();
  EXPECT_EQ(curve.Count(), 0);
  EXPECT_EQ(curve.mode, CurveInterpolator::kCubic);
  curve.ComputeCoefficients();
  EXPECT_EQ(curve.Evaluate(0), 0);
  const CurvePair one{10, 20};
  curve.LoadPairs(&one, 1);
  curve.ComputeCoefficients();
  EXPECT_EQ(curve.Evaluate(10), 20);
  EXPECT_EQ(curve.Evaluate(11), 0);
  CurvePair many[300];
  for (int i = 0; i < 300; ++i) many[i] = {i, i};
  curve.LoadPairs(many, 300);
  EXPECT_EQ(curve.Count(), CurveInterpolator::kMaxPoints);
}

TEST(CurveInterpolatorTest, SampleToPixelsDrawsLargerValuesHigher) {
  auto curve = Curve({{0, 0}, {255, 255}}, CurveInterpolator::kLinear);
  INT rows[256];
  curve->SampleToPixels(rows, 256, 0, 256, 0, 256);
  EXPECT_EQ(rows[0], 256);
  EXPECT_EQ(rows[100], 156);
  // x 255 is the last sample; the range end is clamped to the last point.
  EXPECT_EQ(rows[255], 1);
  INT wide[4];
  curve->SampleToPixels(wide, 255, -100, 1000, 0, 4);
  EXPECT_EQ(wide[0], 4);  // clamped to the first point: value 0
  EXPECT_EQ(wide[3], 0);  // clamped to the last point: value 255
}

TEST(CurveInterpolatorTest, LoadsFromAndCopiesToThePointList) {
  CurvePointList points;
  points.Insert(0, 0);
  points.Insert(200, 50);
  points.Insert(100, 100);
  CurveInterpolator curve;
  curve.Init();
  curve.SetMode(CurveInterpolator::kLinear);
  curve.LoadPoints(points);
  ASSERT_EQ(curve.Count(), 3);
  EXPECT_EQ(curve.Evaluate(150), 75);
  CurvePair out[3];
  curve.CopyPointsOut(out, points);
  EXPECT_EQ(out[2].x, 200);
  EXPECT_EQ(out[1].y, 100);
}
