#include "png/PngTrailingChunks.h"

#include <cstring>

namespace {

constexpr std::uint64_t kSignatureSize = 8;
constexpr std::uint64_t kChunkOverhead = 12;  // length, type, CRC
// The PNG limit on a chunk's length.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// More metadata than this after the image is not taken.
constexpr std::size_t kMaxGathered = 64u << 20;

std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           bytes[3];
}

bool IsType(const std::uint8_t* header, const char* type)
{
    return std::memcmp(header + 4, type, 4) == 0;
}

bool IsMetadata(const std::uint8_t* header)
{
    return IsType(header, "tEXt") || IsType(header, "zTXt") || IsType(header, "iTXt") || IsType(header, "eXIf");
}

// Appends the whole chunk at `offset`; false when the source cannot give it.
bool CopyChunk(DataSource& source, std::uint64_t offset, std::uint64_t size, std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(size));
    if (source.Read(offset, out.data() + start, static_cast<std::size_t>(size)) == size)
        return true;
    out.resize(start);
    return false;
}

}  // namespace

std::vector<std::uint8_t> PngTrailingChunks(DataSource& source)
{
    std::vector<std::uint8_t> head;      // signature, IHDR, PLTE
    std::vector<std::uint8_t> trailing;  // metadata chunks after IDAT
    bool inImageData = false;
    bool afterImageData = false;
    std::uint64_t offset = kSignatureSize;
    head.resize(kSignatureSize);
    if (source.Read(0, head.data(), kSignatureSize) != kSignatureSize)
        return {};
    for (;;) {
        std::uint8_t header[8];
        if (source.Read(offset, header, sizeof header) != sizeof header)
            break;
        const std::uint32_t length = BigEndian(header);
        if (length > kMaxChunkLength || IsType(header, "IEND"))
            break;
        const std::uint64_t size = kChunkOverhead + length;
        if (IsType(header, "IDAT")) {
            inImageData = true;
        } else {
            afterImageData = afterImageData || inImageData;
            if (!inImageData && (IsType(header, "IHDR") || IsType(header, "PLTE"))) {
                if (!CopyChunk(source, offset, size, head))
                    return {};
            } else if (afterImageData && IsMetadata(header)) {
                if (trailing.size() + size > kMaxGathered || !CopyChunk(source, offset, size, trailing))
                    break;
            }
        }
        offset += size;
    }
    if (trailing.empty())
        return {};
    head.insert(head.end(), trailing.begin(), trailing.end());
    const std::uint8_t emptyImageData[8] = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    head.insert(head.end(), std::begin(emptyImageData), std::end(emptyImageData));
    return head;
}
