#pragma once
// The edit mode's copy of an image buffer: a device-independent bitmap on
// the clipboard, nothing else.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"
#include "platform/WinTypes.h"

// Deep and 16-bit grey buffers become 24-bit RGB unless `keepDepth` is set;
// `crop` (picture coordinates, right and bottom exclusive) cuts the buffer;
// a buffer larger than `maxSize` on either axis is reduced to fit, keeping
// its aspect. Returns 1 when CF_DIB was set; every failure before that
// leaves the clipboard as it was.
BOOL CopyDIBToClipboard(const CDIBPtr& dib, const RECT* crop, const SIZE* maxSize, BOOL keepDepth);
