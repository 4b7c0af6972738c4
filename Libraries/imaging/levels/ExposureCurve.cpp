#include "imaging/levels/ExposureCurve.h"

#include <cmath>

double ExposureCurveWith(double x, double k, double base, double power)
{
    const double lifted = (std::pow(base, std::pow(x, power)) - 1.0) / (base - 1.0) * std::pow(k, power) * (base - 1.0);
    return std::pow(std::log(1.0 + lifted) / std::log(base), 1.0 / power);
}

double ExposureCurve(double x, double k) { return ExposureCurveWith(x, k, 500.0, 3.0); }
