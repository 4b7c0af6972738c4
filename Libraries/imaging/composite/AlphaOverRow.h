#pragma once
// Normal-mode layer compositing of one RGBA32 row at full opacity: each
// source pixel is laid over the destination by its alpha. Opaque
// destination pixels get each colour trunc(min(s * a + d * (1 - a), 255))
// in single precision with a = source alpha / 255, alpha kept; others the
// full alpha composite of BlendPixel8. Eight pixels a step with AVX2, else
// four with SSE2, where all their destinations are opaque.
#include "platform/WinTypes.h"

void AlphaOverRowRGBA32(BYTE* destination, const BYTE* source, LONG count);
// The same with AVX2 left out when `allowAvx2` is false (tests run both).
void AlphaOverRowRGBA32(BYTE* destination, const BYTE* source, LONG count, bool allowAvx2);
