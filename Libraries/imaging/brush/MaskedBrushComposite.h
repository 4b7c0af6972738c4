#pragma once
// The composites of the brush-based edit tools: an effect image, or one
// colour, mixed into a base image wherever the stroke's Grey8 mask covers,
// written to a separate target. All four buffers share coordinates.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

struct BrushCompositeParams {
    int alphaMode = 0;          // CompositeAlphaMode
    int blendMode = 0;          // BlendModeId
    int opacity = 100;          // percent; scales the mask
    const RECT* rect = nullptr; // target pixels from the top, right and bottom exclusive
};

// False (nothing written) when any buffer is narrower than the clipped
// rectangle's right edge or has too few rows, or without a rectangle; true
// otherwise, also when the rectangle misses the target or no pixel-format
// case applies.
bool CompositeEffectThroughMask(const CDIBPtr& target, const CDIBPtr& base, const CDIBPtr& effect, const CDIBPtr& mask,
                                const BrushCompositeParams& params);
// `colour` is 0x00BBGGRR; opaque for 32- and 64-bit pixels. Does nothing
// when the base or the mask does not cover the clipped rectangle.
void FillColourThroughMask(const CDIBPtr& target, const CDIBPtr& base, DWORD colour, const CDIBPtr& mask,
                           const BrushCompositeParams& params);
