#pragma once
// TIFF (and ZVKC, a TIFF with the program's page tag): XMP (tag 700), IPTC
// (33723), the ICC profile (34675) and the EXIF block (the descriptive
// entries and the EXIF and GPS sub-directories) of the first directory;
// only the first directory changes, the other pages' chain is kept. A rewrite
// appends the new values and a new first directory at the end of the file
// and points the header at it; every other byte stays where it was, so the
// pixel data and every offset into it are untouched. The old directory
// remains as unused bytes. The payload is each directory's other entries
// with their values and the strip or tile data they point at.
#include "metawrite/MetadataEdit.h"

bool ReadTiffContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload);
bool RewriteTiffContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out);
// The EXIF block of an edit in the layout the reader gives.
bool NormaliseTiffEdit(MetadataEdit& edit);
