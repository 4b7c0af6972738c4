#pragma once
// Puts a page's EXIF, XMP, ICC profile and comment into the chunks PNG
// readers look for; libpng copies them and writes them with the header.
#include "encoder/PageMetadata.h"

#include <png.h>

// Inside the caller's jump-buffer scope, before png_write_info; allocates
// nothing of its own. A profile libpng finds malformed is left out.
void SetPngMetadataChunks(png_structp png, png_infop info, const PageMetadata& metadata);
