#pragma once
// Text and EXIF chunks may follow the image data, where libpng only finds
// them after inflating every row. The chunk walk here finds them without
// decoding and gathers them into a small stream that libpng reads in a
// second header pass: signature, IHDR, PLTE, the trailing chunks, then an
// empty IDAT header where that pass stops.
#include "decoder/DataSource.h"

#include <cstdint>
#include <vector>

// The stream, or empty when no such chunk follows the image data or the
// chunk layout is damaged before it. Chunks are copied with their CRC, so
// libpng checks them as in the file.
std::vector<std::uint8_t> PngTrailingChunks(DataSource& source);
