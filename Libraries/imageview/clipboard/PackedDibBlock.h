#pragma once
// An image buffer as the clipboard's device-independent bitmap: a 40-byte
// header, the colour table (the colours used x 4 bytes) and the rows at the
// Windows row length, in a movable global block.
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DIBPtr.h"

// The caller owns the block; null for an empty or tiled buffer and when
// memory runs out.
HGLOBAL CreatePackedDibBlock(const CDIBPtr& dib);
