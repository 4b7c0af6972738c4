#pragma once
// Normal-mode layer compositing of one RGBA32 row at full opacity: each
// source pixel is laid over the destination by its alpha. Opaque
// destination pixels get each colour trunc(min(s * a + d * (1 - a), 255))
// in single precision with a = source alpha / 255, alpha kept; others the
// full alpha composite of BlendPixel8. Four pixels a step with SSE2 where
// all four destinations are opaque.
#include "platform/WinTypes.h"

void AlphaOverRowRGBA32(BYTE* destination, const BYTE* source, LONG count);
