#pragma once
// The exposure curve of the levels family and the develop pipeline: maps
// a level x in 0 to 1 for an exposure factor k (2 to the stops) along a
// logarithmic shoulder, so brightening never clips abruptly. k = 1 gives x.
//
// ExposureCurveWith(x, k, b, p) =
//     (ln(1 + (b^(x^p) - 1) / (b - 1) x k^p x (b - 1)) / ln b)^(1 / p)
double ExposureCurveWith(double x, double k, double base, double power);
// ExposureCurveWith(x, k, 500, 3).
double ExposureCurve(double x, double k);
