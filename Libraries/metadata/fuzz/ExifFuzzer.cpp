// Reads arbitrary bytes as a JPEG stream (when they begin with SOI) or as a
// TIFF block, then formats every entry and reads the GPS coordinates. Any
// read outside the input is a finding.
#include "metadata/exif/ExifReader.h"
#include "metadata/exif/FormatExifValue.h"
#include "metadata/exif/GpsForms.h"
#include "metadata/jpeg/JpegMetadataSegments.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    JpegMetadataSegments segments;
    const BYTE* block = data;
    std::size_t blockSize = size;
    if (ReadJpegMetadataSegments(data, size, segments)) {
        block = segments.exif.data();
        blockSize = segments.exif.size();
    }
    ExifMetadata table;
    ReadExifBlock(block, blockSize, table);
    wchar_t text[260];
    for (int i = 0; i < table.GetCount(); ++i) {
        FormatExifValue(table.GetAt(i), text, 260);
        std::int32_t value;
        table.GetAt(i)->GetInt32(0, value);
    }
    GpsCoordinate coordinate;
    if (GpsCoordinateFromExif(table.FindEntry(0xB001), table.FindEntry(0xB002), coordinate))
        GpsCoordinateText(coordinate);
    return 0;
}
