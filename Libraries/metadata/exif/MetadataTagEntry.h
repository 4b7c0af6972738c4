#pragma once
// One EXIF or TIFF directory entry: 16-bit tag, 16-bit TIFF type, 32-bit
// count and the value bytes, always held in little-endian order whatever the
// file's order was, so that entries of different files compare and copy as
// they stand. Tags of the GPS directory are 0xB000 plus their GPS number.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

enum ExifType : std::uint16_t {
    kExifByte = 1, kExifAscii = 2, kExifShort = 3, kExifLong = 4, kExifRational = 5, kExifSByte = 6,
    kExifUndefined = 7, kExifSShort = 8, kExifSLong = 9, kExifSRational = 10, kExifFloat = 11, kExifDouble = 12
};

// The size of one value of a TIFF type, 0 for a type outside 1 to 12.
std::uint32_t ExifTypeSize(std::uint16_t type);

class MetadataTagEntry {
public:
    // Count 0, no value.
    MetadataTagEntry(std::uint16_t tag, std::uint16_t type);
    // An ASCII entry from an ANSI text; a count of -1 takes the text up to
    // its terminator. The value holds the text and one terminating zero.
    MetadataTagEntry(std::uint16_t tag, std::uint16_t type, const char* text, int count);
    // An entry with `count` values in little-endian bytes; false from Valid()
    // when the bytes do not match the type and count.
    MetadataTagEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::vector<BYTE> bytes);

    void SetShort(std::uint16_t value);
    void SetLong(std::uint32_t value);
    void SetRational(std::uint32_t numerator, std::uint32_t denominator);

    std::uint16_t Tag() const { return m_tag; }
    std::uint16_t Type() const { return m_type; }
    std::uint32_t Count() const { return m_count; }
    const BYTE* Data() const { return m_bytes.data(); }
    std::uint32_t ByteCount() const { return static_cast<std::uint32_t>(m_bytes.size()); }

    // Value `index` as a 32-bit integer (a rational divided out, 0 for a zero
    // denominator); false when there is no such numeric value.
    bool GetInt32(std::uint32_t index, std::int32_t& value) const;
    // Value `index` as a real number (rationals as their quotient).
    bool GetDouble(std::uint32_t index, double& value) const;
    // The text of an ASCII entry up to its first zero.
    std::string GetText() const;

private:
    std::uint16_t m_tag;
    std::uint16_t m_type;
    std::uint32_t m_count = 0;
    std::vector<BYTE> m_bytes;
};
