#pragma once
// A picture resampled into a placement rectangle of a new frame filled
// with a background colour (0x00BBGGRR).
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "platform/GeometryRecords.h"

// The source is resampled with `method` to the placement's size (its right
// and bottom inclusive) and copied with its top-left corner at the
// placement's (left, top), clipped to the frame. The frame follows the
// resampled picture: 8-bit grey stays Grey8 on a grey background, else
// becomes RGB24; Grey16 stays Grey16 on grey, else RGB64; RGB24 and RGB64
// stay; other formats fail. RGB64 backgrounds have alpha 0. Empty on
// failure or cancellation.
CDIBPtr FitDIBIntoFrame(const CDIBPtr& source, LONG frameWidth, LONG frameHeight, const RECT& placement,
                        DWORD background, int method, ImagingProgressCallback progress = nullptr,
                        void* context = nullptr);
