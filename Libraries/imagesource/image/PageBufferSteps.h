#pragma once
// The steps that bring a decoded page to what was asked: its size, its
// colour depth and its gamma. Each gives a new buffer, empty on failure.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"
#include "platform/WinTypes.h"

enum PageResizeMethod {
    kResizeSmooth = 0,     // the resample filter, format kept
    kResizeAverage = 1,    // block averages into 24-bit colour (or 8-bit grey)
    kResizePrecise = 3,    // the resample filter's sharper kernel, format kept
};

// The method for a page of pageWidth x pageHeight shown at width x height:
// large reductions average blocks; with keepPrecision, buffers of more than
// 8 bits per pixel and 8-bit grey ones keep their format.
PageResizeMethod ChooseResizeMethod(const CDIBPtr& buffer, LONG pageWidth, LONG pageHeight, LONG width, LONG height,
                                    bool keepPrecision);
CDIBPtr ResizePageBuffer(const CDIBPtr& buffer, LONG width, LONG height, PageResizeMethod method);

// To 8 or 16 bits per pixel by the dither mode (0 none, 1 ordered, 2 error
// diffusion, 3 optimal palette); grey output is the 8-bit grey ramp. Empty
// for other depths and modes.
CDIBPtr ReducePageBuffer(const CDIBPtr& buffer, int bitsPerPixel, int ditherMode, bool grey);

CDIBPtr ApplyPageGamma(const CDIBPtr& buffer, double gamma);

// The shrunk size that keeps the buffer's aspect inside maxWidth x
// maxHeight (0: no limit on that axis); the buffer's size when it fits.
SIZE KeepAspectInside(LONG bufferWidth, LONG bufferHeight, LONG maxWidth, LONG maxHeight);
