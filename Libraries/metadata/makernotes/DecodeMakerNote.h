#pragma once
// Decodes a camera's maker note into field names and their texts.
//
// The maker is chosen by the EXIF Make and the note's header
// (MakerNoteLayouts.h); the note's directory is read with every offset and
// count checked against the note, and each field of the maker's table
// (MakerNoteTables.h) that the note holds is formatted. A lens identifier is
// stored as its lens key text ("CANON_4143", "NIKON_361C2D-343C0006") and only
// when the maker's lens table knows it.
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <cstdint>

class ExifMetadata;

// `baseOffset` is the offset, from the EXIF block's TIFF header, of the
// note's first byte: the origin of the offsets that most makers store.
// `littleEndian` is the EXIF block's byte order. The names and values are
// appended to the two tables in step (the tables should own their strings);
// `makerKind` receives the maker-note kind 13 to 23. The EXIF table and the
// resource module are accepted for callers that pass them; the field names
// are the tables' own. The decoder never converts a note: `converted` and
// `convertedLength`, when given, are set to null and 0.
//
// Nonzero when a maker's layout matched and its directory lay inside the
// note; 0, with the tables and the kind untouched, otherwise.
int DecodeMakerNote(const ExifMetadata* exif, const BYTE* note, std::uint32_t length, const wchar_t* make,
                    const wchar_t* model, std::int64_t baseOffset, BOOL littleEndian, HMODULE module,
                    StringTable* names, StringTable* values, int* makerKind, int flags, BYTE** converted,
                    std::uint32_t* convertedLength);
