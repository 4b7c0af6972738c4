#include "metadata/makernotes/MakerNoteReader.h"

#include "metadata/exif/MetadataTagEntry.h"

#include <cstring>

MakerNoteReader::MakerNoteReader(const BYTE* data, std::size_t size, bool littleEndian, std::int64_t offsetBias)
    : m_data(data), m_size(data ? size : 0), m_little(littleEndian), m_bias(offsetBias)
{
}

std::uint16_t MakerNoteReader::Get16(const BYTE* at) const
{
    return m_little ? static_cast<std::uint16_t>(at[0] | at[1] << 8) : static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

std::uint32_t MakerNoteReader::Get32(const BYTE* at) const
{
    if (m_little)
        return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

bool MakerNoteReader::ReadDirectory(std::size_t position, std::vector<MakerNoteEntry>& entries) const
{
    entries.clear();
    if (!Fits(position, 2))
        return false;
    const std::uint32_t count = Get16(m_data + position);
    if (count > kMaxEntries || !Fits(position + 2, std::uint64_t(count) * 12))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const BYTE* field = m_data + position + 2 + std::size_t(i) * 12;
        MakerNoteEntry entry;
        entry.tag = Get16(field);
        entry.type = Get16(field + 2);
        entry.count = Get32(field + 4);
        const std::uint32_t typeSize = ExifTypeSize(entry.type);
        if (typeSize == 0)
            continue;
        const std::uint64_t length = std::uint64_t(typeSize) * entry.count;
        if (length <= 4) {
            entry.value = field + 8;
        } else {
            const std::int64_t at = std::int64_t(Get32(field + 8)) + m_bias;
            if (at < 0 || !Fits(std::uint64_t(at), length))
                continue;
            entry.value = m_data + at;
        }
        entry.byteCount = static_cast<std::uint32_t>(length);
        entries.push_back(entry);
    }
    return true;
}

bool MakerNoteReader::Number(const MakerNoteEntry& entry, std::uint32_t index, std::int64_t& value) const
{
    if (index >= entry.count)
        return false;
    const BYTE* at = entry.value + std::size_t(index) * ExifTypeSize(entry.type);
    switch (entry.type) {
    case kExifByte:
    case kExifUndefined:
        value = at[0];
        return true;
    case kExifSByte:
        value = static_cast<std::int8_t>(at[0]);
        return true;
    case kExifShort:
        value = Get16(at);
        return true;
    case kExifSShort:
        value = static_cast<std::int16_t>(Get16(at));
        return true;
    case kExifLong:
        value = Get32(at);
        return true;
    case kExifSLong:
        value = static_cast<std::int32_t>(Get32(at));
        return true;
    case kExifRational:
    case kExifSRational: {
        std::int64_t numerator = 0, denominator = 0;
        Fraction(entry, index, numerator, denominator);
        value = denominator == 0 ? 0 : numerator / denominator;
        return true;
    }
    default:
        return false;
    }
}

bool MakerNoteReader::Fraction(const MakerNoteEntry& entry, std::uint32_t index, std::int64_t& numerator,
                               std::int64_t& denominator) const
{
    if (index >= entry.count || (entry.type != kExifRational && entry.type != kExifSRational))
        return false;
    const BYTE* at = entry.value + std::size_t(index) * 8;
    if (entry.type == kExifRational) {
        numerator = Get32(at);
        denominator = Get32(at + 4);
    } else {
        numerator = static_cast<std::int32_t>(Get32(at));
        denominator = static_cast<std::int32_t>(Get32(at + 4));
    }
    return true;
}

namespace {

const MakerNoteEntry* FindTag(const std::vector<MakerNoteEntry>& entries, std::uint16_t tag)
{
    for (const MakerNoteEntry& entry : entries)
        if (entry.tag == tag)
            return &entry;
    return nullptr;
}

}  // namespace

bool LocateMakerNoteInTiff(const BYTE* tiff, std::size_t size, std::uint32_t& offset, std::uint32_t& length)
{
    if (tiff == nullptr || size < 8)
        return false;
    bool little;
    if (std::memcmp(tiff, "II*\0", 4) == 0)
        little = true;
    else if (std::memcmp(tiff, "MM\0*", 4) == 0)
        little = false;
    else
        return false;
    const MakerNoteReader reader(tiff, size, little, 0);
    std::vector<MakerNoteEntry> entries;
    if (!reader.ReadDirectory(reader.Get32(tiff + 4), entries))
        return false;
    const MakerNoteEntry* exifPointer = FindTag(entries, 0x8769);
    std::int64_t exifAt = 0;
    if (exifPointer == nullptr || !reader.Number(*exifPointer, 0, exifAt) || !reader.ReadDirectory(std::size_t(exifAt), entries))
        return false;
    const MakerNoteEntry* note = FindTag(entries, 37500);
    if (note == nullptr || note->byteCount == 0)
        return false;
    offset = static_cast<std::uint32_t>(note->value - tiff);
    length = note->byteCount;
    return true;
}
