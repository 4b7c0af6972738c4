#pragma once
// GIF: XMP in the application extension "XMP DataXMP" (the packet's bytes
// as they stand, then the 258-byte trailer that lets sub-block readers skip
// it) and the comment in comment extensions. New blocks go right after the
// global colour table. The payload is every other block.
#include "metawrite/MetadataEdit.h"

bool ReadGifContainer(const ByteBlock& file, MetadataEdit& found, ByteBlock& payload);
bool RewriteGifContainer(const ByteBlock& file, const MetadataEdit& edit, ByteBlock& out);
