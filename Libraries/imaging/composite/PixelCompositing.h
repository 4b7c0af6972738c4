#pragma once
// The one call per pixel at the end of every composite: moves a destination
// pixel towards a source pixel by a coverage (0 ... 255 for bytes, 0 ...
// 65535 for words; the maximum or more is full coverage), optionally
// through a blend mode, and decides what happens to alpha.
//
// Channel counts are 1 (grey), 3 (colour) or 4 (colour and alpha); the
// alpha mode matters only for 4 channels.
#include "platform/WinTypes.h"

enum CompositeAlphaMode : int {
    kAlphaColourOnly = 0,   // the colours move, the destination alpha stays
    kAlphaComposite = 1,    // the source is laid over the destination by both alphas
    kAlphaAllChannels = 2,  // all four channels move alike
    kAlphaOnly = 3,         // only the alpha moves
};

void BlendPixel8(BYTE* destination, const BYTE* source, int coverage, int channels, int alphaMode);
void BlendPixel16(WORD* destination, const WORD* source, int coverage, int channels, int alphaMode);
void BlendPixelMode8(BYTE* destination, const BYTE* source, int coverage, int blendMode, int channels, int alphaMode,
                     const int* mix);
void BlendPixelMode16(WORD* destination, const WORD* source, int coverage, int blendMode, int channels, int alphaMode);
// Lays the paint onto the base and writes the result to `output` (4
// channels); alpha modes 0 and 2 leave the output's alpha, 3 its colours.
void BlendPixel8To(BYTE* output, const BYTE* paint, const BYTE* base, int coverage, int alphaMode);
// RGB64: BlendPixelMode16 for a blend mode, else BlendPixel16; 4 channels.
void BlendPixelRGBA16(WORD* destination, const WORD* source, int coverage, int blendMode, int alphaMode);
