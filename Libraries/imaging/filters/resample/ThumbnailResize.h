#pragma once
// The fast resize of whole pictures that are only looked at: thumbnails,
// viewer caches and tool previews. Shrinking averages blocks (BlockShrink);
// enlarging runs the resample filter with its default kernel. The result is
// 24-bit colour, except that an 8-bit grey source shrinking both ways may
// stay 8-bit grey and a 32-bit source with alpha goes to the resample filter
// whole, keeping its alpha.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

// Resizes `source` to width x height into `result`. `colour` false lets an
// 8-bit grey source that shrinks both ways give an 8-bit grey result.
bool ResizeWithResample(const CDIBPtr& source, CDIBPtr& result, LONG width, LONG height, bool colour);
// Resizes into `result`, a 24-bit buffer of the target size; the handle is
// replaced by another buffer when the source is enlarged.
bool ResizeToBuffer(const CDIBPtr& source, CDIBPtr& result);
// Replaces `target` by the resample filter's output at the target's size.
bool UpscaleWithResample(const CDIBPtr& source, CDIBPtr& target);
// An 8-bit grey image larger than width x height in both directions.
bool IsGreyLargerThan(const CDIBPtr& image, LONG width, LONG height);
