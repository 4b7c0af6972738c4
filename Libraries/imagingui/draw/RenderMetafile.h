#pragma once
// A metafile (a frame of the border dialog) rasterised into a new RGB24
// image of `width` x `height`: the background colour (0x00BBGGRR) fills a
// rectangle 10 pixels larger than the image to the right and below, and the
// metafile is played stretched over that same rectangle, so the frame's
// last 10 pixels to the right and below fall outside the image. Empty when
// the screen context or the bitmap cannot be made.
#include "framework/gdi/EnhMetafile.h"
#include "imaging/buffer/DIBPtr.h"

CDIBPtr RenderMetafile(HENHMETAFILE metafile, LONG width, LONG height, COLORREF background);
