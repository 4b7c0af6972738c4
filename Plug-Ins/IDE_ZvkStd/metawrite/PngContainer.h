#pragma once
// PNG: EXIF in eXIf, XMP in an uncompressed iTXt "XML:com.adobe.xmp", the
// ICC profile in iCCP, the comment in tEXt "Comment" (8-bit text; an iTXt
// or zTXt comment is read too). New chunks go right after IHDR, where every
// reader finds them before the image data. The payload is every other chunk.
#include "metawrite/MetadataEdit.h"

bool ReadPngContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload);
bool RewritePngContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out);
