#pragma once
// Drawing a whole image buffer into a device context, into a destination
// rectangle (left, top, right, bottom).
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

// GDI stretches the pixels; `stretchMode` 0 leaves the context's mode. At
// the buffer's own size an RGBA32 buffer is shown over `background` (black
// when null); stretched, over black. True when GDI drew the pixels.
bool DrawDIBToDC(const CDIBPtr& dib, HDC dc, const RECT& destination, int stretchMode, const COLORREF* background);

// Scales in software first. The scaler belongs to the GPU and drawing
// helpers, which are not in place yet: until they are, this draws at the
// buffer's own size only and answers false for any other size.
bool DrawDIBScaledToDC(const CDIBPtr& dib, HDC dc, const RECT& destination);
