#include "metadata/tables/GpsCoordinate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct Case
{
    std::wstring text;
    int maxLength;
    int sign;
    int degrees;
    int minutes;
    double seconds;
    double decimalDegrees;
};

} // namespace

TEST(GpsCoordinate, SetFromTextReadsDegreesMinutesAndSeconds)
{
    const Case cases[] = {
        {L"48 51' 23.76\"", 100, 1, 48, 51, 23.76, 48 + 51 / 60.0 + 23.76 / 3600.0},
        {L"48,51,23.76", 100, -1, 48, 51, 23.76, -(48 + 51 / 60.0 + 23.76 / 3600.0)},
        {L"2 deg 21 min 7.5 sec W", 100, 0, 2, 21, 7.5, 2 + 21 / 60.0 + 7.5 / 3600.0},
        // Decimal degrees alone keep their fraction.
        {L"48.8566", 100, -1, 48, 0, 0.0, -48.8566},
        {L"10 30", 100, 1, 10, 30, 0.0, 10.5},
        // A fourth run is ignored.
        {L"1 2 3 4", 100, 1, 1, 2, 3.0, 1 + 2 / 60.0 + 3 / 3600.0},
        // The length limit cuts the text: only "12 3" is read.
        {L"12 34 56", 4, 1, 12, 3, 0.0, 12 + 3 / 60.0},
        {L"", 100, 1, 0, 0, 0.0, 0.0},
        {L"N/A", 100, 1, 0, 0, 0.0, 0.0},
        {L". .", 100, 1, 0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GpsCoordinate coordinate;
        GpsCoordinate::SetFromText(coordinate, c.text.c_str(), c.maxLength, c.sign);
        EXPECT_EQ(coordinate.valid, TRUE);
        EXPECT_EQ(coordinate.sign, c.sign);
        EXPECT_EQ(coordinate.degrees, c.degrees);
        EXPECT_EQ(coordinate.minutes, c.minutes);
        EXPECT_DOUBLE_EQ(coordinate.seconds, c.seconds);
        EXPECT_NEAR(coordinate.decimalDegrees, c.decimalDegrees, 1e-12);
    }
}

TEST(GpsCoordinate, RunsLongerThanSixtyThreeCharactersAreCut)
{
    // 70 digits: only the first 63 count, so the value is 10^62 and not 10^69.
    std::wstring text = L"1" + std::wstring(69, L'0') + L" 0 0";
    GpsCoordinate coordinate;
    GpsCoordinate::SetFromText(coordinate, text.c_str(), 1000, 1);
    EXPECT_DOUBLE_EQ(coordinate.decimalDegrees, 1e62);
    EXPECT_EQ(coordinate.minutes, 0);
}

TEST(GpsCoordinate, IgnoresTheUsersLocale)
{
    // Under a locale with a decimal comma the point must still be read.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    GpsCoordinate coordinate;
    GpsCoordinate::SetFromText(coordinate, L"1 2 3.5", 100, 1);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_DOUBLE_EQ(coordinate.seconds, 3.5);
    if (!switched)
        GTEST_SKIP() << "no German locale installed; read in the C locale only";
}
