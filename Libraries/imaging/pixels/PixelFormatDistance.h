#pragma once
// How far one pixel format is from another, for choosing the working format
// of a filter, encoder or tool from the formats it accepts.
#include "imaging/buffer/PixelFormat.h"

// 0 for the same format up to 10 for the worst; -1 for codes outside the
// eleven pixel formats.
int GetPixelFormatDistance(int source, int target);
// The entry of `formats` nearest to `format`; among equal distances the one
// nearer the end of the list. -1 when none is reachable or the list is empty.
int ChooseClosestPixelFormat(int format, const int* formats, int count);
