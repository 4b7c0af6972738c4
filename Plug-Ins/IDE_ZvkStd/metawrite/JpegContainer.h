#pragma once
// JPEG: EXIF in APP1 "Exif\0\0"; XMP in APP1 "http://ns.adobe.com/xap/1.0/\0",
// with a packet too large for one segment carried as extended XMP; IPTC in
// APP13 "Photoshop 3.0\0" (with its digest, beside the other resources,
// which stay); the ICC profile in APP2 "ICC_PROFILE\0" chunks; COM. The
// payload is every other segment and the scan data from SOS to the end.
#include "metawrite/MetadataEdit.h"

bool ReadJpegContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload);
bool RewriteJpegContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out);
