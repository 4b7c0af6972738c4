#pragma once
// The EXIF orientation of a page and the turn that makes it upright.
#include "decoder/PackedDibOutput.h"

#include <cstdint>
#include <vector>

// The Orientation tag (1 to 8) of IFD0 of a TIFF-structured EXIF block
// (the bytes after "Exif\0\0"); 1 when absent or unreadable.
int ExifOrientation(const std::vector<std::uint8_t>& tiff);

// Orientations 5 to 8 swap width and height.
inline bool OrientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// Writes `source` (8, 24 or 32 bits) turned upright by `orientation` into a
// new bitmap in `target`, with the same palette: 0 or a decode failure.
std::int32_t ApplyOrientation(PackedDibOutput& source, std::uint32_t width, std::uint32_t height, int orientation,
                              PackedDibOutput& target);
