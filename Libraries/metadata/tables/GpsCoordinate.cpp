#include "metadata/tables/GpsCoordinate.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int kMaxRunLength = 63;

bool IsNumberCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'.';
}

// A run is kept as narrow text (it only holds digits and dots) so that
// from_chars reads it independently of the user's locale. Characters of a run
// beyond the 63rd are skipped.
struct NumberRun
{
    char text[kMaxRunLength + 1] = {};
    int length = 0;

    double Value() const
    {
        double value = 0.0;
        const auto result = std::from_chars(text, text + length, value);
        return result.ec == std::errc() ? value : 0.0;
    }
};

// Truncates toward zero into the 32-bit range; a run such as "." reads as 0.
std::int32_t WholePart(double value)
{
    if (!std::isfinite(value) || value >= 2147483647.0)
        return value > 0 ? 2147483647 : 0;
    return static_cast<std::int32_t>(value);
}

} // namespace

void GpsCoordinate::SetFromText(GpsCoordinate& coordinate, const wchar_t* text, int maxLength, int sign)
{
    NumberRun runs[3];
    int runCount = 0;
    bool inRun = false;
    for (int i = 0; text != nullptr && i < maxLength && text[i] != L'\0' && runCount < 3; ++i) {
        if (IsNumberCharacter(text[i])) {
            NumberRun& run = runs[runCount];
            if (run.length < kMaxRunLength)
                run.text[run.length++] = static_cast<char>(text[i]);
            inRun = true;
        } else if (inRun) {
            inRun = false;
            ++runCount;
        }
    }

    const double degrees = runs[0].Value();
    const double minutes = runs[1].Value();
    const double seconds = runs[2].Value();
    coordinate.valid = TRUE;
    coordinate.sign = sign;
    coordinate.degrees = WholePart(degrees);
    coordinate.minutes = WholePart(minutes);
    coordinate.seconds = seconds;
    // The fractions of degrees and minutes count too, so that a text in
    // decimal degrees ("48.8566") keeps its value.
    coordinate.decimalDegrees = degrees + minutes / 60.0 + seconds / 3600.0;
    if (sign != 0)
        coordinate.decimalDegrees *= sign;
}
