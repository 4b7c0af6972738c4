#pragma once
// The direct converters between the deep and direct-colour formats. Each
// takes a source of the named format (not checked: callers know what they
// pass), makes a new buffer of the source's width and signed height, and
// converts row i of the source into row i of the result, reporting progress
// after every row. Empty when the source has no rows, memory runs out or
// the callback cancels; the source is never changed.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"

CDIBPtr ConvertGrey16ToRGB24(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertGrey16ToRGBA32(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertGrey16ToRGB64(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The result carries the identity grey palette.
CDIBPtr ConvertGrey16ToGrey8(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertRGB24ToRGBA32(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertRGB24ToGrey16(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertRGB24ToRGB64(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertRGBA32ToRGB24(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertRGBA32ToRGB64(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The blue byte of each pixel: for masks kept in 32-bit images, whose three
// colour bytes are equal. Rows in parallel.
CDIBPtr ConvertRGBA32ToGrey8(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The weighted grey of each pixel, as an RGB24 image gets it; what
// ConvertDIBFormat gives for RGBA32 to Grey8. Rows in parallel.
CDIBPtr ConvertRGBA32ToLuminance8(const CDIBPtr& source, ImagingProgressCallback progress = nullptr,
                                  void* context = nullptr);
CDIBPtr ConvertRGB64ToRGBA32(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// Rows in parallel.
CDIBPtr ConvertRGB64ToRGB24(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertRGB64ToGrey16(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
// The palette index is taken as the grey (an identity ramp is assumed).
CDIBPtr ConvertGrey8ToRGBA32(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
CDIBPtr ConvertGrey8ToGrey16(const CDIBPtr& source, ImagingProgressCallback progress = nullptr, void* context = nullptr);
