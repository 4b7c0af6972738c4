#pragma once
// Lays a source image buffer onto a destination buffer at a position, with
// an opacity, a blend mode and an alpha mode, optionally through a mask of
// each and clipped to a rectangle; rows in parallel with progress and
// cancel. Layers, adjustment layers, brush and clone actions and the edit
// manager composite through these.
//
// Masks are Grey8, or Grey16 for deep-colour buffers (RGB64, Grey16), of
// their own buffer's size. Where both are given a pixel's coverage combines
// them; without masks it is full. 1- and 4-bit buffers copy a pixel only
// where the masks allow it, so without masks nothing is copied.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/GeometryRecords.h"

struct CompositeParams {
    int alphaMode = 0;          // CompositeAlphaMode
    int x = 0;                  // left edge of the source in destination pixels; may be negative
    int y = 0;                  // top edge, counted from the top; may be negative
    int blendMode = 0;          // BlendModeId
    int opacity = 100;          // percent
    const RECT* clip = nullptr; // destination pixels from the top, right and bottom exclusive
    const int* mix = nullptr;   // screen-overlay mix, used for 24-bit buffers only
};

// In place. True when the composite ran to the end, also when nothing of
// the source falls inside the destination or the clip; false for refused
// inputs (empty buffers, different bit counts, masks of the wrong depth or
// size) and when the progress callback cancels (rows done so far stay
// composited). A dissolve restarts the calling thread's generator at 1.
bool CompositeBuffers(const CDIBPtr& destination, const CDIBPtr& destinationMask, const CDIBPtr& source,
                      const CDIBPtr& sourceMask, const CompositeParams& params, ImagingProgressCallback progress,
                      void* context);
// Converts the source to the destination's pixel format first (with the
// progress callback) and composites it without one.
bool CompositeBuffersConverted(const CDIBPtr& destination, const CDIBPtr& destinationMask, const CDIBPtr& source,
                               const CDIBPtr& sourceMask, const CompositeParams& params,
                               ImagingProgressCallback progress, void* context);
// Composites onto a copy of the destination and returns it; 8-bit masks of
// deep-colour buffers are widened first. Empty when any step fails.
CDIBPtr CompositeToNewBuffer(const CDIBPtr& destination, const CDIBPtr& destinationMask, const CDIBPtr& source,
                             const CDIBPtr& sourceMask, const CompositeParams& params,
                             ImagingProgressCallback progress, void* context);

// The rectangle is in destination columns and memory rows (right and bottom
// exclusive); destination row r reads source row r - rowOffset, column c
// source column c - x. Both false unless the buffers share a bit count of
// 8, 16, 24, 32 or 64 and the rectangle lies inside both.
bool CopyRegion(const CDIBPtr& source, const CDIBPtr& destination, const RECT& rect, LONG x, LONG rowOffset);
// Full opacity, normal mode, through the source mask (also false without one).
bool MaskedCopy(const CDIBPtr& source, const CDIBPtr& sourceMask, const CDIBPtr& destination, const RECT& rect,
                LONG x, LONG rowOffset, int alphaMode);
