#pragma once
// Pasting one buffer into another: the source's pixels replace the
// destination's at a position, without blending; whatever falls outside
// the destination is dropped.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

// The source's top-left corner in destination pixels counted from the top
// (either may be negative) and its right edge, x + source width.
struct PastePlacement {
    LONG x = 0;
    LONG y = 0;
    LONG right = 0;
};

// In place. Both buffers need the same bit count of 1, 4, 8, 16, 24, 32 or
// 64; anything else pastes nothing.
void PasteRows(const CDIBPtr& destination, const CDIBPtr& source, const PastePlacement& placement);
// `point` holds x in its low 32 bits and y in its high 32 bits.
void PasteBufferAt(const CDIBPtr& destination, const CDIBPtr& source, ULONGLONG point);
// A copy of the destination with the source, converted to the destination's
// pixel format, pasted into it; empty when either buffer is.
CDIBPtr PasteBuffer(const CDIBPtr& destination, const CDIBPtr& source, const PastePlacement& placement);
