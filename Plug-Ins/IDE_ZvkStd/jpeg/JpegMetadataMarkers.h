#pragma once
// Writes a page's EXIF, XMP, ICC profile and comment as the markers JPEG
// readers look for, right after the compressor wrote its header.
#include "plugins/interface/MetadataInterface.h"

#include <cstdio>

#include <jpeglib.h>

// A block too large for one marker is left out (an ICC profile is split
// over several markers by the library).
void WriteJpegMetadataMarkers(jpeg_compress_struct& info, const MD_MetadataList* list);
