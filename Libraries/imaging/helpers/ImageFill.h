#pragma once
// Filling whole images with one colour. Colours are 0x00BBGGRR.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

// Every pixel of the image: 64-bit pixels get each channel scaled to 16
// bits and the 16-bit alpha; 32-bit ones the colour and alpha >> 8; 24-bit
// the colour; 16-bit ones (grey samples) and 8-bit ones the low byte (red)
// scaled or as it is. False for an empty handle, for other bit counts and,
// except at 64 bits, for tiled images.
bool FillImage(const CDIBPtr& image, DWORD color, WORD alpha);
// One RGB64 pixel: red in the low 16 bits, then green, blue and alpha.
ULONGLONG PackRGB64(DWORD color, WORD alpha);
