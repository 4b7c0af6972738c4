#include "commonui/controls/ControlLibraryStatics.h"

#include "commonui/menu/MenuOsVersion.h"

namespace {
// Feature 8: a system of version 6.0 or later.
constexpr int kFeatureVersion6 = 8;
}

int WheelHookThreshold = IsOsFeatureAvailable(kFeatureVersion6) ? 2 : 1;
CImageList MenuImageList;
CArray<int, int> MenuImageIds;
CArray<HMENU, HMENU> MenuSubmenus;
int MenuOsVersionClass = GetMenuOsVersionClass();
