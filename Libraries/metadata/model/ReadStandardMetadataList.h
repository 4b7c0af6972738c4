#pragma once
// The EXIF, IPTC and XMP items of an image file read straight from its
// metadata segments (JPEG), without decoding pixels; the XMP item comes
// from the XMP sidecar (XmpSidecar.h) when the file holds none. Other
// formats come to the list through their decoder plug-in.
#include "metadata/model/CMetadataList.h"

#include <string>

// Adds the items to the list (replacing items of the same kinds) and
// answers how many were added; 0 when the file cannot be read.
int ReadStandardMetadataList(const std::wstring& path, CMetadataList* list);
