#pragma once
// A copy of part of an image buffer, for the clipboard copies.
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

// The part inside `rect` (picture coordinates, top-down; right and bottom
// exclusive) in the source's format; empty when the rectangle is empty or
// not inside the picture, for formats below 8 bits per pixel and when
// memory runs out.
CDIBPtr CropBuffer(const CDIBPtr& source, const RECT& rect);
