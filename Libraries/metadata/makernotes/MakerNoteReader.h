#pragma once
// Bounds-checked reading of the directories inside one maker note.
//
// A maker note is read from a block that the caller hands over whole; every
// directory position, entry count, value offset and value length is checked
// against that block before a byte is read, in 64-bit arithmetic so that no
// count or offset from the note can wrap around. An entry whose value lies
// outside the block, or whose type is not a TIFF type, is left out; a
// directory that does not fit is not read at all.
//
// Offsets stored in the note count from different origins depending on the
// maker: the TIFF header of the EXIF block the note came from, the note's own
// first byte, or a TIFF header embedded in the note. The reader is told, as
// `offsetBias`, what to add to a stored offset to get a position in the
// block: minus the note's base offset for TIFF-relative notes, plus the
// embedded header's position for notes with their own header.
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct MakerNoteEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    const BYTE* value = nullptr;   // inside the reader's block
    std::uint32_t byteCount = 0;
};

class MakerNoteReader {
public:
    // Directories with more entries than this are refused: no maker writes
    // them, and a lying count must not make the reader walk megabytes.
    static constexpr std::uint32_t kMaxEntries = 1000;

    MakerNoteReader(const BYTE* data, std::size_t size, bool littleEndian, std::int64_t offsetBias);

    // The entries of the directory at `position` (a position in the block);
    // false when the directory's count or entries do not fit the block.
    bool ReadDirectory(std::size_t position, std::vector<MakerNoteEntry>& entries) const;

    bool LittleEndian() const { return m_little; }
    std::uint16_t Get16(const BYTE* at) const;
    std::uint32_t Get32(const BYTE* at) const;
    // True when [position, position + length) lies inside the block.
    bool Fits(std::uint64_t position, std::uint64_t length) const { return position <= m_size && length <= m_size - position; }

    // Value `index` of an entry as an integer (signed types sign-extended,
    // rationals divided out, 0 for a zero denominator); false when the entry
    // has no such numeric value.
    bool Number(const MakerNoteEntry& entry, std::uint32_t index, std::int64_t& value) const;
    // Value `index` of a rational entry as its numerator and denominator.
    bool Fraction(const MakerNoteEntry& entry, std::uint32_t index, std::int64_t& numerator,
                  std::int64_t& denominator) const;

private:
    const BYTE* m_data;
    std::size_t m_size;
    bool m_little;
    std::int64_t m_bias;
};

// Where the EXIF directory of a TIFF block holds its maker note (tag 37500):
// the value's offset from the block's first byte and its length. False when
// the block has no EXIF directory or no maker note inside the block.
bool LocateMakerNoteInTiff(const BYTE* tiff, std::size_t size, std::uint32_t& offset, std::uint32_t& length);
