#pragma once
// The relief overlay of text and watermark bevels.
#include "imaging/buffer/DIBPtr.h"

// Every channel of the RGB24 image += relief - 98, clamped to 0 ... 255, so
// a relief of 98 leaves the colour as it is. False (nothing changed) unless
// the image is RGB24 and the relief Grey8 of the same size.
bool AddReliefImage(const CDIBPtr& image, const CDIBPtr& relief);
