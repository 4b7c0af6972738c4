#include "jpeg/JpegMetadataMarkers.h"


namespace {

// A marker's length field counts itself.
constexpr std::size_t kMaxMarkerBytes = 65533;
constexpr char kExifHeader[] = "Exif\0";                       // 6 bytes with the terminator
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";  // 29 bytes with the terminator
constexpr char kPhotoshopHeader[] = "Photoshop 3.0";               // 14 bytes with the terminator
// Each profile marker has a header of its own, and a file holds at most 255.
constexpr std::size_t kMaxProfileBytes = 255u * (kMaxMarkerBytes - 14);

void WriteMarker(jpeg_compress_struct& info, int marker, const char* header, std::size_t headerSize,
                 const void* data, std::size_t size)
{
    if (size == 0 || size > kMaxMarkerBytes - headerSize)
        return;
    jpeg_write_m_header(&info, marker, static_cast<unsigned>(headerSize + size));
    for (std::size_t i = 0; i < headerSize; ++i)
        jpeg_write_m_byte(&info, static_cast<unsigned char>(header[i]));
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        jpeg_write_m_byte(&info, bytes[i]);
}

}  // namespace

void WriteJpegMetadataMarkers(jpeg_compress_struct& info, const PageMetadata& metadata)
{
    WriteMarker(info, JPEG_APP0 + 1, kExifHeader, 6, metadata.exif.data(), metadata.exif.size());
    WriteMarker(info, JPEG_APP0 + 1, kXmpHeader, sizeof(kXmpHeader), metadata.xmp.data(), metadata.xmp.size());
    if (!metadata.icc.empty() && metadata.icc.size() <= kMaxProfileBytes)
        jpeg_write_icc_profile(&info, metadata.icc.data(), static_cast<unsigned>(metadata.icc.size()));
    WriteMarker(info, JPEG_APP0 + 13, kPhotoshopHeader, sizeof(kPhotoshopHeader), metadata.photoshopResources.data(),
                metadata.photoshopResources.size());
    WriteMarker(info, JPEG_COM, "", 0, metadata.comment.data(), metadata.comment.size());
}
