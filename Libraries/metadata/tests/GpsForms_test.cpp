#include "metadata/exif/ExifReader.h"
#include "metadata/exif/GpsForms.h"
#include "metadata/tests/MetadataFixtures.h"

#include <gtest/gtest.h>

using namespace metadata_fixtures;

namespace {

TEST(GpsForms, TheThreeFormsGiveOneCoordinate)
{
    const std::vector<BYTE> block =
        BuildTiff(false, {}, {}, {Ascii(3, "W"), Rational(4, {2, 1, 21, 1, 844, 100})});
    ExifMetadata table;
    ASSERT_TRUE(ReadExifBlock(block.data(), block.size(), table));
    GpsCoordinate fromExif;
    ASSERT_TRUE(GpsCoordinateFromExif(table.FindEntry(0xB003), table.FindEntry(0xB004), fromExif));
    EXPECT_NEAR(fromExif.decimalDegrees, -(2 + 21 / 60.0 + 8.44 / 3600), 1e-12);
    EXPECT_EQ(GpsCoordinateText(fromExif), L"2, 21' 8.440000\"");

    GpsCoordinate fromXmp;
    ASSERT_TRUE(GpsCoordinateFromXmp(L"2,21.140667W", fromXmp));
    EXPECT_NEAR(fromXmp.decimalDegrees, fromExif.decimalDegrees, 1e-6);
    EXPECT_FALSE(GpsCoordinateFromXmp(L"2,21.14", fromXmp));

    GpsCoordinate fromDecimal;
    SetDecimalDegrees(fromDecimal, -2.3523444444);
    EXPECT_FALSE(fromDecimal.valid);
    EXPECT_EQ(GpsCoordinateText(fromDecimal), L"2, 21' 8.440000\"");
    EXPECT_EQ(fromDecimal.sign, -1);

    EXPECT_FALSE(GpsCoordinateFromExif(nullptr, table.FindEntry(0xB003), fromExif));  // text, not three numbers
}

TEST(GpsForms, HugeValuesStopAtTheEndsOfTheIntegerRange)
{
    GpsCoordinate coordinate;
    SetDecimalDegrees(coordinate, 1e300);
    GpsCoordinateText(coordinate);
    EXPECT_EQ(coordinate.degrees, 2147483647);

    const std::vector<BYTE> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                     1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const MetadataTagEntry huge(0xB002, kExifRational, 3, bytes);
    ASSERT_TRUE(GpsCoordinateFromExif(nullptr, &huge, coordinate));
    EXPECT_EQ(coordinate.degrees, 2147483647);
    EXPECT_EQ(coordinate.seconds, 0.0);  // zero denominator
}

}  // namespace
