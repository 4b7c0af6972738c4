#pragma once
// What a system-engine profile handle stands for; shared by the profile and
// transform sources of the system engine only.
#include "imaging/colour/SystemColorProfile.h"

#include <lcms2.h>

struct SystemColorProfile {
    cmsHPROFILE engine = nullptr;
    PROFILEHEADER header{};
};
