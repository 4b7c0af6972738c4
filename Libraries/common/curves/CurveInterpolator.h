#pragma once
// The function through a tone curve's control points: linear, cosine or
// natural cubic spline (second derivative 0 at both ends) through up to 256
// points of ascending x. A fixed-size record that never allocates.
//
// The spline used elsewhere under other names (cubic spline, spline curve,
// natural cubic spline, curve spline) is this one.
#include "common/curves/CurvePointList.h"
#include "platform/WinTypes.h"

struct CurvePair {
  INT x = 0;
  INT y = 0;
};

struct CurveInterpolator {
  static constexpr int kMaxPoints = 256;
  static constexpr int kLinear = 0;
  static constexpr int kCosine = 1;
  static constexpr int kCubic = 2;

  double x[kMaxPoints] = {};
  double y[kMaxPoints] = {};
  double d[kMaxPoints] = {};
  double l[kMaxPoints] = {};
  double mu[kMaxPoints] = {};
  double z[kMaxPoints] = {};
  double alpha[kMaxPoints] = {};
  double b[kMaxPoints] = {};
  double h[kMaxPoints] = {};
  double c[kMaxPoints] = {};
  INT count = 0;
  INT mode = kCubic;

  // No points, cubic mode.
  void Init();
  void SetMode(int newMode) { mode = newMode; }
  int Count() const { return count; }
  // Load the points (at most kMaxPoints; the rest is ignored).
  void LoadPoints(const CurvePointList& points);
  void LoadPairs(const CurvePair* pairs, int n);
  // Copies x and y of the list's first Count() points into out.
  void CopyPointsOut(CurvePair* out, const CurvePointList& points) const;
  // Spline coefficients; call after loading and before evaluating in the
  // linear and cubic modes. Equal x values leave unusable coefficients.
  void ComputeCoefficients();
  // The curve at xValue; 0 outside the first and last point.
  double Evaluate(double xValue) const;
  // The curve as n pixel rows of an n x n area: out[i] is the row of the
  // curve at xStart + i (xEnd - xStart) / n, larger values higher up.
  void SampleToPixels(INT* out, double yScale, double xStart, double xEnd, double yOffset,
                      int n) const;
};
