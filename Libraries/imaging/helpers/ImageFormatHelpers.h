#pragma once
// Small helpers that need pixel-format conversion.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

// Converts the image in place to the nearer of RGB64 and RGB24 when it is in
// neither. True when the handle holds an image afterwards (a failed
// conversion leaves an empty handle).
bool EnsureRGBFormat(CDIBPtr& image);
// An RGBA32 tile of size x size: memory rows 0 ... size/2 - 1 have colour 1
// in columns 0 ... size/2 - 1, the other rows in columns size/2 ... size - 1,
// colour 2 elsewhere. Colours are 0x00BBGGRR; alpha is 255. Empty for a size
// below 1 or when memory runs out.
CDIBPtr MakeCheckerTile(LONG size, DWORD color1, DWORD color2);
