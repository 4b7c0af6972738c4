#pragma once
// Byte shuffles of the hottest row conversions with SSSE3, 16 pixels a
// step. Each converts the longest prefix of whole steps it can and returns
// the pixels done (0 on processors without SSSE3); the caller's scalar loop
// finishes the row.
#include "platform/WinTypes.h"

// Blue, green, red to blue, green, red, 255.
SIZE_T ShuffleRGB24ToRGBA32(const BYTE* source, BYTE* destination, SIZE_T count);
// The fourth byte of each pixel dropped.
SIZE_T ShuffleRGBA32ToRGB24(const BYTE* source, BYTE* destination, SIZE_T count);
// Each grey byte three times.
SIZE_T ShuffleGrey8ToRGB24(const BYTE* source, BYTE* destination, SIZE_T count);
