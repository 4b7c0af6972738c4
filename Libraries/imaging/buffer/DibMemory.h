#pragma once
// The two allocators of image-buffer memory. Pixel memory handed to the
// factory must come from the matching one: 32-bit pixel blocks and tiles
// from the aligned allocator (alignment 16), everything else, headers
// included, from the array allocator. Memory is not cleared.
#include "platform/WinTypes.h"

BYTE* AllocateDibArray(SIZE_T bytes);
void FreeDibArray(BYTE* memory);
BYTE* AllocateDibAligned(SIZE_T bytes);
void FreeDibAligned(BYTE* memory);

// Tests make large requests fail without asking the system for them: every
// block above `bytes` is refused while set; 0 lifts the limit.
void SetDibBlockLimitForTests(SIZE_T bytes);
