#pragma once
// Writes a page's EXIF, XMP, ICC profile, IPTC and comment as the markers JPEG
// readers look for, right after the compressor wrote its header.
#include "encoder/PageMetadata.h"

#include <cstdio>

#include <jpeglib.h>

// Inside the caller's jump-buffer scope; allocates nothing. A block too
// large for one marker is left out (the library splits a profile over
// several markers).
void WriteJpegMetadataMarkers(jpeg_compress_struct& info, const PageMetadata& metadata);
