#pragma once
// The blend modes: how a destination value d and a source value s give a
// target t, and the coverage step that moves d towards t by an amount
// (0 ... 255 for bytes, 0 ... 65535 for words; the maximum or more gives t
// exactly). Layers, brushes, fills and adjustment layers carry the mode id.
//
// 8-bit pixels are bytes blue, green, red (alpha); 16-bit pixels are words
// red, green, blue (alpha). With 4 channels the fourth is blended by the
// colour formula, except in the whole-pixel modes (normal, dissolve, darker
// and lighter colour) and in the hue and luminosity modes, which leave it.
// Modes without a formula for a pixel kind (28 everywhere, 27 in 16 bits,
// 25 in Grey8, 26 and 27 in Grey16, ids outside 0 ... 28) leave the
// destination unchanged.
//
// The dissolve mode draws from the calling thread's DissolveRandom
// generator; everything else keeps no state.
#include "platform/WinTypes.h"

enum BlendModeId : int {
    kBlendNormal = 0,
    kBlendScreen = 1,
    kBlendMultiply = 2,
    kBlendDodge = 3,
    kBlendBurn = 4,
    kBlendOverlay = 5,
    kBlendDifference = 6,
    kBlendDarken = 7,
    kBlendLighten = 8,
    kBlendHardLight = 9,
    kBlendSoftLight = 10,
    kBlendHue = 11,
    kBlendSaturation = 12,
    kBlendColor = 13,
    kBlendLuminosity = 14,
    kBlendDissolve = 15,
    kBlendExclusion = 16,
    kBlendVividLight = 17,
    kBlendPinLight = 18,
    kBlendLinearLight = 19,
    kBlendHardMix = 20,
    kBlendSubtract = 21,
    kBlendDivide = 22,
    kBlendDarkerColor = 23,
    kBlendLighterColor = 24,
    kBlendLinearBurn = 25,
    kBlendLinearDodge = 26,
    kBlendScreenOverlay = 27,
    kBlendDiffNoMask = 28,
};

// `mix` (0 ... 255) steers the screen-overlay mode between overlay and
// screen; without one that mode gives the source.
void BlendModePixel8(BYTE* destination, const BYTE* source, int amount, int mode, int channels, const int* mix);
void BlendModePixel16(WORD* destination, const WORD* source, int amount, int mode, int channels);
void BlendModeGrey8(BYTE* destination, BYTE source, int amount, int mode, const int* mix);
void BlendModeGrey16(WORD* destination, WORD source, int amount, int mode);
// Three channels, no mix value.
void BlendModeRGB8(BYTE* destination, const BYTE* source, int amount, int mode);
