#pragma once
// The colour masks of a bit-field bitmap (compression 3): behind a 40-byte
// header they follow it, in the longer headers they are its fields at bytes
// 40 to 51, with the alpha mask at 52 when the header reaches it.
#include "platform/PackedDib.h"

struct BitfieldMasks {
    DWORD red = 0;
    DWORD green = 0;
    DWORD blue = 0;
    DWORD alpha = 0;
};

// The masks of a packed bitmap that CheckPackedDib accepted; false unless
// it says bit fields.
bool ReadBitfieldMasks(const BYTE* data, const PackedDibLayout& layout, BitfieldMasks* masks);

// One channel of a bit-field pixel as 8 bits: the masked bits, scaled to the
// top of the byte (a channel wider than 8 bits keeps its top 8). 0 for an
// empty mask.
BYTE BitfieldChannel(DWORD pixel, DWORD mask);
