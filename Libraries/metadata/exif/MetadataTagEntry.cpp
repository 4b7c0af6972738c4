#include "metadata/exif/MetadataTagEntry.h"

#include <cstring>

namespace {

std::uint32_t ReadLittle(const BYTE* p, std::uint32_t size)
{
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return value;
}

void WriteLittle(std::vector<BYTE>& bytes, std::uint32_t value, std::uint32_t size)
{
    for (std::uint32_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

}  // namespace

std::uint32_t ExifTypeSize(std::uint16_t type)
{
    static constexpr std::uint32_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return type < std::size(kSizes) ? kSizes[type] : 0;
}

MetadataTagEntry::MetadataTagEntry(std::uint16_t tag, std::uint16_t type) : m_tag(tag), m_type(type) {}

MetadataTagEntry::MetadataTagEntry(std::uint16_t tag, std::uint16_t type, const char* text, int count)
    : m_tag(tag), m_type(type)
{
    const std::size_t length = !text ? 0 : count < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(count));
    m_bytes.assign(text, text + length);
    m_bytes.push_back(0);
    m_count = static_cast<std::uint32_t>(m_bytes.size());
}

MetadataTagEntry::MetadataTagEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::vector<BYTE> bytes)
    : m_tag(tag), m_type(type), m_count(count), m_bytes(std::move(bytes))
{
}

void MetadataTagEntry::SetShort(std::uint16_t value)
{
    m_type = kExifShort;
    m_count = 1;
    m_bytes.clear();
    WriteLittle(m_bytes, value, 2);
}

void MetadataTagEntry::SetLong(std::uint32_t value)
{
    m_type = kExifLong;
    m_count = 1;
    m_bytes.clear();
    WriteLittle(m_bytes, value, 4);
}

void MetadataTagEntry::SetRational(std::uint32_t numerator, std::uint32_t denominator)
{
    m_type = kExifRational;
    m_count = 1;
    m_bytes.clear();
    WriteLittle(m_bytes, numerator, 4);
    WriteLittle(m_bytes, denominator, 4);
}

bool MetadataTagEntry::GetDouble(std::uint32_t index, double& value) const
{
    const std::uint32_t size = ExifTypeSize(m_type);
    if (size == 0 || m_type == kExifAscii || index >= m_count ||
        (static_cast<std::uint64_t>(index) + 1) * size > m_bytes.size())
        return false;
    const BYTE* p = m_bytes.data() + static_cast<std::size_t>(index) * size;
    switch (m_type) {
    case kExifByte: case kExifUndefined: value = p[0]; return true;
    case kExifSByte: value = static_cast<std::int8_t>(p[0]); return true;
    case kExifShort: value = ReadLittle(p, 2); return true;
    case kExifSShort: value = static_cast<std::int16_t>(ReadLittle(p, 2)); return true;
    case kExifLong: value = ReadLittle(p, 4); return true;
    case kExifSLong: value = static_cast<std::int32_t>(ReadLittle(p, 4)); return true;
    case kExifRational: {
        const std::uint32_t d = ReadLittle(p + 4, 4);
        value = d ? static_cast<double>(ReadLittle(p, 4)) / d : 0.0;
        return true;
    }
    case kExifSRational: {
        const auto d = static_cast<std::int32_t>(ReadLittle(p + 4, 4));
        value = d ? static_cast<double>(static_cast<std::int32_t>(ReadLittle(p, 4))) / d : 0.0;
        return true;
    }
    case kExifFloat: {
        const std::uint32_t bits = ReadLittle(p, 4);
        float f;
        std::memcpy(&f, &bits, 4);
        value = f;
        return true;
    }
    case kExifDouble: {
        const std::uint64_t bits = ReadLittle(p, 4) | (static_cast<std::uint64_t>(ReadLittle(p + 4, 4)) << 32);
        std::memcpy(&value, &bits, 8);
        return true;
    }
    default: return false;
    }
}

bool MetadataTagEntry::GetInt32(std::uint32_t index, std::int32_t& value) const
{
    double real = 0;
    if (!GetDouble(index, real))
        return false;
    if (m_type == kExifLong) {
        // Kept bit for bit, as callers of the unsigned kinds expect.
        value = static_cast<std::int32_t>(ReadLittle(m_bytes.data() + static_cast<std::size_t>(index) * 4, 4));
        return true;
    }
    if (!(real >= -2147483648.0 && real <= 2147483647.0))
        real = real > 0 ? 2147483647.0 : real < 0 ? -2147483648.0 : 0.0;
    value = static_cast<std::int32_t>(real);
    return true;
}

std::string MetadataTagEntry::GetText() const
{
    if (m_bytes.empty())
        return {};
    const BYTE* end = static_cast<const BYTE*>(std::memchr(m_bytes.data(), 0, m_bytes.size()));
    return std::string(m_bytes.begin(), end ? m_bytes.begin() + (end - m_bytes.data()) : m_bytes.end());
}
