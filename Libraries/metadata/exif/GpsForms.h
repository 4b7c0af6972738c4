#pragma once
// The three forms a GPS coordinate comes in, all through GpsCoordinate:
// EXIF (a reference letter and three rationals), XMP text ("48,51.396N" or
// "48,51,23.76N") and signed decimal degrees; and its text form
// ("48, 51' 23.760000"").
#include "metadata/exif/MetadataTagEntry.h"
#include "metadata/tables/GpsCoordinate.h"

#include <string>

// From the EXIF reference ("N", "S", "E", "W"; S and W are negative) and the
// degrees, minutes and seconds rationals. False when the value entry is
// missing or does not hold three numbers.
bool GpsCoordinateFromExif(const MetadataTagEntry* reference, const MetadataTagEntry* value,
                           GpsCoordinate& coordinate);
// From an XMP GPS text; the last letter gives the sign. False without one.
bool GpsCoordinateFromXmp(const std::wstring& text, GpsCoordinate& coordinate);
// Stores signed decimal degrees and marks the parts as not derived yet.
void SetDecimalDegrees(GpsCoordinate& coordinate, double decimalDegrees);
// Degrees, minutes and seconds with six decimals, in the C locale; derives
// the parts (and the sign) from the decimal degrees first when they are not
// valid.
std::wstring GpsCoordinateText(GpsCoordinate& coordinate);
