#include "jpeg/JpegMetadataMarkers.h"

#include "encoder/PageMetadata.h"
#include "metadata/model/MetadataKinds.h"

#include <string>
#include <vector>

namespace {

// A marker's length field counts itself.
constexpr std::size_t kMaxMarkerBytes = 65533;
constexpr char kExifHeader[] = "Exif\0";                       // 6 bytes with the terminator
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";  // 29 bytes with the terminator
// The profile markers' own header and the most of them one file may hold.
constexpr std::size_t kMaxProfileBytes = 255u * (kMaxMarkerBytes - 14);

void WriteMarker(jpeg_compress_struct& info, int marker, const char* header, std::size_t headerSize,
                 const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > kMaxMarkerBytes - headerSize)
        return;
    std::vector<JOCTET> data(header, header + headerSize);
    data.insert(data.end(), bytes.begin(), bytes.end());
    jpeg_write_marker(&info, marker, data.data(), static_cast<unsigned>(data.size()));
}

}  // namespace

void WriteJpegMetadataMarkers(jpeg_compress_struct& info, const MD_MetadataList* list)
{
    std::vector<std::uint8_t> bytes;
    if (FindPageMetadata(list, MetadataKindGuid::Exif, &bytes))
        WriteMarker(info, JPEG_APP0 + 1, kExifHeader, 6, bytes);
    if (FindPageMetadata(list, MetadataKindGuid::Xmp, &bytes))
        WriteMarker(info, JPEG_APP0 + 1, kXmpHeader, sizeof(kXmpHeader), bytes);
    if (FindPageMetadata(list, MetadataKindGuid::IccProfile, &bytes) && bytes.size() <= kMaxProfileBytes)
        jpeg_write_icc_profile(&info, bytes.data(), static_cast<unsigned>(bytes.size()));
    if (FindPageMetadata(list, MetadataKindGuid::Comment, &bytes))
        WriteMarker(info, JPEG_COM, "", 0, bytes);
}
