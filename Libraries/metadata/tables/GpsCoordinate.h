#pragma once
// One GPS coordinate (latitude or longitude) as degrees, minutes and seconds
// and as signed decimal degrees.
#include "platform/WinTypes.h"

#include <cstdint>

struct GpsCoordinate
{
    BOOL valid = FALSE;
    std::int32_t sign = 0;         // +1, -1, or 0 when the text carried none
    std::int32_t degrees = 0;
    std::int32_t minutes = 0;
    double seconds = 0.0;
    double decimalDegrees = 0.0;

    // Fills `coordinate` from a text such as "48 51' 23.76"": the first three
    // runs of digits and "." are the degrees, minutes and seconds; whatever
    // else the text holds separates them. At most `maxLength` characters are
    // read (fewer when the text ends first). The decimal degrees are
    // multiplied by `sign` unless it is 0. Numbers are read in the C locale.
    static void SetFromText(GpsCoordinate& coordinate, const wchar_t* text, int maxLength, int sign);
};

// A GPS position: latitude, then longitude.
struct GpsPosition
{
    GpsCoordinate latitude;
    GpsCoordinate longitude;
};
