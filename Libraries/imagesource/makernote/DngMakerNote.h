#pragma once
// The camera's maker note that a DNG converter keeps in the DNG private data
// (EXIF tag 50740) in place of the maker-note tag, found in one of the four
// layouts converters write and decoded like any maker note.
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <cstdint>

class ExifMetadata;

// The block handed back (`MakerNoteBlob`), a new[] byte array the caller
// frees: int32 1 for a little-endian note, 0 for big-endian; int32 the base
// offset the note's stored offsets count from; then, for the layouts that
// need it, "AOC" and a zero; then the note's bytes.
constexpr std::uint32_t kMakerNoteBlobHeaderSize = 8;

// Nonzero when the maker-note decoder decoded the note; the names and texts
// are then in the two tables, which are set to own their strings, and the
// block and its length are set. Otherwise 0, with the block null and its
// length 0. Every malformed or unknown layout gives 0 and reports nothing.
int ExtractDngMakerNote(const ExifMetadata* exif, StringTable* names, StringTable* values, HMODULE module,
                        int* makerKind, BYTE** block, std::uint32_t* blockLength);
