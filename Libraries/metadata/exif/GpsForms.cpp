#include "metadata/exif/GpsForms.h"

#include <charconv>
#include <cmath>

namespace {

std::int32_t SaturatedWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(value);
}

}  // namespace

bool GpsCoordinateFromExif(const MetadataTagEntry* reference, const MetadataTagEntry* value,
                           GpsCoordinate& coordinate)
{
    double parts[3];
    if (!value || value->Count() < 3)
        return false;
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (!value->GetDouble(i, parts[i]))
            return false;
    }
    std::int32_t sign = 1;
    if (reference) {
        const std::string letter = reference->GetText();
        sign = letter == "S" || letter == "W" ? -1 : 1;
    }
    coordinate.valid = TRUE;
    coordinate.sign = sign;
    coordinate.degrees = SaturatedWhole(parts[0]);
    coordinate.minutes = SaturatedWhole(parts[1]);
    coordinate.seconds = parts[2];
    coordinate.decimalDegrees = sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
    return true;
}

bool GpsCoordinateFromXmp(const std::wstring& text, GpsCoordinate& coordinate)
{
    if (text.empty())
        return false;
    const wchar_t letter = text.back();
    int sign;
    if (letter == L'N' || letter == L'E')
        sign = 1;
    else if (letter == L'S' || letter == L'W')
        sign = -1;
    else
        return false;
    GpsCoordinate::SetFromText(coordinate, text.c_str(), static_cast<int>(text.size()), sign);
    return true;
}

void SetDecimalDegrees(GpsCoordinate& coordinate, double decimalDegrees)
{
    coordinate.decimalDegrees = decimalDegrees;
    coordinate.valid = FALSE;
}

std::wstring GpsCoordinateText(GpsCoordinate& coordinate)
{
    if (!coordinate.valid) {
        const double magnitude = std::fabs(coordinate.decimalDegrees);
        coordinate.sign = coordinate.decimalDegrees < 0 ? -1 : 1;
        coordinate.degrees = SaturatedWhole(std::floor(magnitude));
        const double minutes = (magnitude - std::floor(magnitude)) * 60.0;
        coordinate.minutes = SaturatedWhole(std::floor(minutes));
        coordinate.seconds = (minutes - std::floor(minutes)) * 60.0;
        coordinate.valid = TRUE;
    }
    char seconds[64];
    const auto end = std::to_chars(seconds, seconds + sizeof(seconds), coordinate.seconds, std::chars_format::fixed, 6);
    const std::string text = std::to_string(coordinate.degrees) + ", " + std::to_string(coordinate.minutes) + "' " +
                             std::string(seconds, end.ptr) + "\"";
    return std::wstring(text.begin(), text.end());
}
