#pragma once
// The maker note of a JPEG picture held in memory, read through the image
// object and the decoder plug-ins like any other picture.
#include "platform/WinTypes.h"

#include <cstdint>

// Copies the picture's MakerNote (EXIF tag 37500) into a new[] array that
// the caller frees, with its length and its offset from the EXIF block's TIFF
// header (from the decoder's maker-note offset item when it gives exactly
// one, else from where the EXIF directory puts the note). Leaves the outputs
// untouched when the picture opens with no decoder, has no EXIF block or no
// maker note. `littleEndian`, when given, receives the EXIF block's byte
// order, which the notes without a header of their own are written in. The
// data is borrowed for the call.
void ReadMakerNoteFromEmbeddedJpeg(const BYTE* data, std::uint32_t size, BYTE** note, std::uint32_t* length,
                                   std::int32_t* offset, BOOL* littleEndian = nullptr);
