#pragma once
// The EXIF kind of a TIFF file, in the kind's byte form (a TIFF block):
// the first directory's descriptive entries (caption, maker, model,
// software, date, artist, copyright) and its EXIF and GPS sub-directories,
// laid out again in the file's byte order. The same layout is produced from
// a file and from a block, so a block written into a file reads back as the
// same bytes.
#include "metadata/exif/TiffFileView.h"

// Tags of a first directory that belong to the EXIF block rather than to
// the image.
bool IsExifBlockTag(std::uint16_t tag);

// The EXIF block of the TIFF structure in `data`: empty when its first
// directory has no EXIF entries, false when they are damaged or hold a
// value of an unknown type.
bool ExtractTiffExifBlock(const std::uint8_t* data, std::size_t size, ByteBlock& block);

// Appends to `out` (a file of byte order `little`) the values and
// sub-directories of `block`'s first directory, and gives that directory's
// entries (12 bytes each) pointing into `out`. False when the block is
// damaged, is in the other byte order, holds a first-directory tag that
// belongs to the image, or holds a maker note (whose inner offsets would
// move with it), or when `out` would outgrow 32-bit offsets.
bool AppendTiffExifBlock(const ByteBlock& block, bool little, ByteBlock& out, std::vector<ByteBlock>& entries);
