#include "metadata/jpeg/JpegMetadataSegments.h"

#include "metadata/xmp/ExtendedXmp.h"

#include <cstring>

namespace {

constexpr char kExifHeader[] = "Exif\0";              // then one more zero
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";
constexpr char kExtendedXmpHeader[] = "http://ns.adobe.com/xmp/extension/";
constexpr char kPhotoshopHeader[] = "Photoshop 3.0";
constexpr std::uint16_t kIptcResource = 0x0404;

// Reads bytes at an offset of the stream; false when they are not all there.
class JpegSource {
public:
    virtual ~JpegSource() = default;
    virtual bool Read(std::uint64_t offset, void* destination, std::size_t count) = 0;
};

class MemorySource : public JpegSource {
public:
    MemorySource(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Read(std::uint64_t offset, void* destination, std::size_t count) override
    {
        if (offset > m_size || count > m_size - offset)
            return false;
        if (count > 0)
            std::memcpy(destination, m_data + offset, count);
        return true;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
};

class FileSource : public JpegSource {
public:
    explicit FileSource(std::FILE* file) : m_file(file) {}
    bool Read(std::uint64_t offset, void* destination, std::size_t count) override
    {
        if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
            fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0)
            return false;
        return std::fread(destination, 1, count, m_file) == count;
    }

private:
    std::FILE* m_file;
};

bool StartsWith(const std::vector<BYTE>& payload, const char* text, std::size_t length)
{
    return payload.size() >= length && std::memcmp(payload.data(), text, length) == 0;
}

void TakeSegment(BYTE marker, std::vector<BYTE>& payload, JpegMetadataSegments& segments,
                 ExtendedXmpChunks& extended)
{
    if (marker == 0xE1 && segments.exif.empty() && StartsWith(payload, kExifHeader, 6) && payload[5] == 0) {
        segments.exif.assign(payload.begin() + 6, payload.end());
    } else if (marker == 0xE1 && segments.xmp.empty() && StartsWith(payload, kXmpHeader, sizeof(kXmpHeader))) {
        segments.xmp.assign(payload.begin() + sizeof(kXmpHeader), payload.end());
    } else if (marker == 0xE1 && StartsWith(payload, kExtendedXmpHeader, sizeof(kExtendedXmpHeader))) {
        extended.AddChunk(std::string_view(reinterpret_cast<const char*>(payload.data()) + sizeof(kExtendedXmpHeader),
                                           payload.size() - sizeof(kExtendedXmpHeader)));
    } else if (marker == 0xED && segments.iptc.empty() &&
               StartsWith(payload, kPhotoshopHeader, sizeof(kPhotoshopHeader))) {
        segments.iptc = FindIptcResource(payload.data() + sizeof(kPhotoshopHeader),
                                         payload.size() - sizeof(kPhotoshopHeader));
    } else if (marker == 0xFE && segments.comment.empty()) {
        segments.comment.assign(payload.begin(), payload.end());
    }
}

bool WalkMarkers(JpegSource& source, JpegMetadataSegments& segments)
{
    BYTE head[4];
    if (!source.Read(0, head, 2) || head[0] != 0xFF || head[1] != 0xD8)
        return false;
    std::uint64_t at = 2;
    std::vector<BYTE> payload;
    ExtendedXmpChunks extended;
    while (source.Read(at, head, 2)) {
        if (head[0] != 0xFF)
            break;  // not a marker: the stream is damaged here
        const BYTE marker = head[1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            break;  // end of image, or the pixel data begins
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (!source.Read(at + 2, head + 2, 2))
            break;
        const std::uint32_t length = static_cast<std::uint32_t>(head[2] << 8 | head[3]);
        if (length < 2)
            break;
        if (marker == 0xE1 || marker == 0xED || marker == 0xFE) {
            payload.resize(length - 2);
            if (!source.Read(at + 4, payload.data(), payload.size()))
                break;
            TakeSegment(marker, payload, segments, extended);
        }
        at += 2 + static_cast<std::uint64_t>(length);
    }
    const std::string digest = ExtendedXmpDigest(segments.xmp);
    if (!digest.empty()) {
        const std::string packet = extended.Packet(digest);
        if (!packet.empty())
            segments.xmp = JoinExtendedXmp(segments.xmp, packet);
    }
    return true;
}

std::uint32_t Big32(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

}  // namespace

std::vector<BYTE> FindIptcResource(const BYTE* data, std::size_t size)
{
    std::size_t at = 0;
    while (size - at >= 12 && std::memcmp(data + at, "8BIM", 4) == 0) {
        const std::uint16_t id = static_cast<std::uint16_t>(data[at + 4] << 8 | data[at + 5]);
        // The name: a length byte and the text, padded to an even size.
        std::size_t nameSize = 1 + static_cast<std::size_t>(data[at + 6]);
        nameSize += nameSize & 1;
        if (nameSize > size - at - 6 || size - at - 6 - nameSize < 4)
            break;
        const std::size_t sizeAt = at + 6 + nameSize;
        const std::uint32_t length = Big32(data + sizeAt);
        if (length > size - sizeAt - 4)
            break;
        if (id == kIptcResource)
            return std::vector<BYTE>(data + sizeAt + 4, data + sizeAt + 4 + length);
        at = sizeAt + 4 + length + (length & 1);
        if (at > size)
            break;
    }
    return {};
}

bool ReadJpegMetadataSegments(const BYTE* data, std::size_t size, JpegMetadataSegments& segments)
{
    MemorySource source(data, size);
    return WalkMarkers(source, segments);
}

bool ReadJpegMetadataSegments(std::FILE* file, JpegMetadataSegments& segments)
{
    if (!file)
        return false;
    FileSource source(file);
    return WalkMarkers(source, segments);
}
