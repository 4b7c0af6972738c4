#pragma once
// A wide, smooth separable blur on bare pixel rows, for filters that blur a
// whole image as one step of their own. Tap weights fall off as the square
// of a triangle, (radius + 1 - distance)^2; taps outside the image are left
// out and each output is normalised by the weights of the taps that
// remain, so a uniform image stays uniform up to its corners.
//
// Both row areas hold `biHeight` rows of the Windows row length; the
// destination has the source's size and format. 8-bit buffers blur their
// bytes as they are (no palette), 24-bit blue, green and red, 16-bit one
// grey word, 64-bit the first three words with the fourth written as 0.
// Progress is reported as a percentage inside [start, end] of the whole
// bar, total 100; a zero answer cancels.
#include "imaging/buffer/ImagingProgress.h"
#include "platform/BitmapRecords.h"

// 1 when both passes ran; 0 for a radius outside 1 to 248, a bit count
// other than 8, 16, 24 and 64, a missing buffer, a size that is not
// positive, or a cancel.
int WeightedBlur(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius,
                 ImagingProgressCallback progress, void* context, double start, double end);
// The byte kernel (8 and 24 bits) and the word kernel (16 and 64 bits).
int WeightedBlur8(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius,
                  ImagingProgressCallback progress, void* context, double start, double end);
int WeightedBlur16(const BITMAPINFOHEADER* header, const BYTE* source, BYTE* destination, int radius,
                   ImagingProgressCallback progress, void* context, double start, double end);
