#pragma once
// A profile of the Adobe RGB (1998) space made with Little CMS, for the
// colour tests and benchmarks: D65 white, its three primaries, gamma 563/256.
#include <lcms2.h>

namespace colour_test {

inline cmsHPROFILE MakeAdobeRgb()
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    return profile;
}

}  // namespace colour_test
