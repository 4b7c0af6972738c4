#pragma once
// Writes changes into an EXIF TIFF block (the EXIF kind's byte form).
//
// A block that the changes leave as it was comes back byte for byte. A
// changed block is laid out anew in the byte order of the old one, with its
// first, EXIF, interoperability, GPS and thumbnail directories, and the
// maker note stays at its old offset: many makers' notes point at their own
// data by offsets that count from the block's start, so moving it would
// break them. When it cannot stay, the update fails.
#include "metadata/exif/ExifMetadata.h"

#include <vector>

enum class ExifWriteResult {
    kWritten,
    kUnchanged,         // `out` holds the old block unchanged
    kBadBlock,          // the old block could not be read
    kUnsupported,       // it holds data this writer cannot carry over (strip offsets, sub-images)
    kMakerNoteWouldMove,
};

// Applies `changes`: an entry with values sets its tag (values given in
// little-endian order, as the table holds them), an entry with no values
// removes the tag. GPS tags are 0xB000 + n; the directory pointers and the
// pseudo-tags below 0x100 are ignored. An empty `original` starts a new
// little-endian block.
ExifWriteResult UpdateExifBlock(const std::vector<BYTE>& original, const ExifMetadata& changes,
                                std::vector<BYTE>& out);

// Where the maker note's value lies in a block (offset from the block's
// first byte); false when the block has none stored outside its entry.
bool FindMakerNote(const std::vector<BYTE>& block, std::uint32_t& offset, std::uint32_t& length);
