#include "common/buffers/ApproximateRational.h"

#include <cmath>

void ApproximateRational(double value, std::int32_t maximumDenominator, std::int32_t* numerator,
                         std::int32_t* denominator) {
  if (maximumDenominator < 1) maximumDenominator = 1;
  std::int64_t p = 1, q = 0;          // latest convergent
  std::int64_t pBefore = 0, qBefore = 1;  // the one before it
  // The expansion runs on the magnitude; the sign goes on the numerator.
  const bool negative = value < 0;
  double x = std::fabs(value);
  // Values beyond the 32-bit range cannot give a 32-bit numerator.
  if (!std::isfinite(x) || x > 2147483647.0) x = 0.0;
  std::int64_t a = static_cast<std::int64_t>(x);
  while (q * a + qBefore <= maximumDenominator) {
    const std::int64_t pNext = p * a + pBefore;
    const std::int64_t qNext = q * a + qBefore;
    if (pNext > INT32_MAX) break;
    pBefore = p;
    qBefore = q;
    p = pNext;
    q = qNext;
    if (x == static_cast<double>(a)) break;
    x = 1.0 / (x - static_cast<double>(a));
    if (x > 2147483647.0) break;
    a = static_cast<std::int64_t>(x);
  }
  if (numerator != nullptr) *numerator = static_cast<std::int32_t>(negative ? -p : p);
  if (denominator != nullptr) *denominator = static_cast<std::int32_t>(q == 0 ? 1 : q);
}
