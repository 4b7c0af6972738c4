#pragma once
// How each maker's note begins: the header it starts with, where its
// directory lies, which byte order it is written in and where its stored
// offsets count from. The decoder takes the first layout whose maker matches
// the EXIF Make and whose header the note begins with.
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Where the note's directory begins.
enum class MakerNoteStart : std::uint8_t {
    Fixed,            // at `position`
    PointerAt,        // at the little-endian 32-bit offset stored at `position`
    TiffHeaderAt,     // a TIFF header of its own ("II*\0" or "MM\0*") at `position`
};

enum class MakerNoteByteOrder : std::uint8_t {
    FromExif,         // the order of the EXIF block the note came from
    FromHeader,       // "II" or "MM" at `orderAt`; anything else: as FromExif
    Little,
};

// What a stored offset counts from.
enum class MakerNoteOrigin : std::uint8_t {
    TiffHeader,       // the EXIF block's TIFF header: the base offset applies
    NoteStart,        // the note's first byte
    EmbeddedHeader,   // the note's own TIFF header
};

struct MakerNoteLayout {
    int kind;
    std::span<const std::string_view> makes;   // Make prefixes, any letter case
    std::string_view signature;                // empty: the note has no header
    MakerNoteStart start;
    std::uint32_t position;
    MakerNoteByteOrder order;
    std::uint32_t orderAt;
    MakerNoteOrigin origin;
    const wchar_t* lensMaker;                  // the lens table of the maker's lens fields
};

// The layout for a note of a camera whose EXIF Make is `make`; null when no
// maker matches or the note begins with none of the maker's headers.
const MakerNoteLayout* FindMakerNoteLayout(std::wstring_view make, const BYTE* note, std::size_t length);
