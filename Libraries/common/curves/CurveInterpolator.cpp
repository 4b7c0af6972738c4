#include "common/curves/CurveInterpolator.h"

#include <algorithm>
#include <cmath>

namespace {

// The single-precision value of pi, as the cosine blend has always used.
constexpr double kPi = 3.1415927410125732;

// The integer part, held inside the 32-bit range (a damaged curve can give
// values the conversion could not represent).
INT TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<INT>(value);
}

}  // namespace

void CurveInterpolator::Init() {
  count = 0;
  mode = kCubic;
}

void CurveInterpolator::LoadPoints(const CurvePointList& points) {
  const int n = std::min(points.Count(), kMaxPoints);
  for (int i = 0; i < n; ++i) {
    x[i] = points.At(i).x;
    y[i] = points.At(i).y;
  }
  count = n;
}

void CurveInterpolator::LoadPairs(const CurvePair* pairs, int n) {
  if (pairs == nullptr || n < 0) n = 0;
  n = std::min(n, kMaxPoints);
  for (int i = 0; i < n; ++i) {
    x[i] = pairs[i].x;
    y[i] = pairs[i].y;
  }
  count = n;
}

void CurveInterpolator::CopyPointsOut(CurvePair* out, const CurvePointList& points) const {
  if (out == nullptr) return;
  const int n = std::min(count, points.Count());
  for (int i = 0; i < n; ++i) out[i] = {points.At(i).x, points.At(i).y};
}

void CurveInterpolator::ComputeCoefficients() {
  const int n = count;
  if (mode == kCosine || n < 2) return;
  for (int i = 0; i <= n - 2; ++i) h[i] = x[i + 1] - x[i];
  l[0] = 1;
  mu[0] = 0;
  z[0] = 0;
  l[n - 1] = 1;
  z[n - 1] = 0;
  c[n - 1] = 0;
  for (int i = 1; i <= n - 2; ++i) {
    alpha[i] = 3 * (y[i + 1] - y[i]) / h[i] - 3 * (y[i] - y[i - 1]) / h[i - 1];
    l[i] = 2 * (x[i + 1] - x[i - 1]) - h[i - 1] * mu[i - 1];
    mu[i] = h[i] / l[i];
    z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
  }
  for (int j = n - 2; j >= 0; --j) {
    c[j] = z[j] - mu[j] * c[j + 1];
    b[j] = (y[j + 1] - y[j]) / h[j] - h[j] * (c[j + 1] + 2 * c[j]) / 3;
    d[j] = (c[j + 1] - c[j]) / (3 * h[j]);
  }
}

double CurveInterpolator::Evaluate(double xValue) const {
  const int n = count;
  if (n < 2) {
    // One point has no segment; it is still the curve's value at its x.
    return (n == 1 && xValue == x[0]) ? y[0] : 0.0;
  }
  int a = -1;
  if (xValue == x[0]) a = 0;
  // The last segment that holds x wins, so an inner point belongs to the
  // segment that starts there.
  for (int i = 0; i <= n - 2; ++i) {
    if ((x[i] <= xValue && xValue < x[i + 1]) || xValue == x[i + 1]) a = i;
  }
  if (a < 0) return 0.0;
  const double t = (xValue - x[a]) / (x[a + 1] - x[a]);
  if (mode == kCosine) {
    const double u = (1 - std::cos(t * kPi)) * 0.5;
    return (1 - u) * y[a] + u * y[a + 1];
  }
  if (mode == kLinear) return (1 - t) * y[a] + t * y[a + 1];
  const double dx = xValue - x[a];
  return y[a] + b[a] * dx + c[a] * dx * dx + d[a] * dx * dx * dx;
}

void CurveInterpolator::SampleToPixels(INT* out, double yScale, double xStart, double xEnd,
                                       double yOffset, int n) const {
  if (out == nullptr || n <= 0) return;
  for (int i = 0; i < n; ++i) {
    double xi = xStart + i * (xEnd - xStart) / n;
    if (count > 0) xi = std::clamp(xi, x[0], std::max(x[0], x[count - 1]));
    out[i] = TruncateToInt(n - (Evaluate(xi) - yOffset) / yScale * n + 0.5);
  }
}
