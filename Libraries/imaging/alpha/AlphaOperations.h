#pragma once
// Moving alpha between images and grey planes, premultiplying it, flattening
// onto a colour and cutting a selection out of an image. Images with alpha
// are RGBA32 (bytes blue, green, red, alpha) and RGB64 (16-bit red, green,
// blue, alpha); masks are 8-bit, 0 unselected and 255 fully selected.
// "Same size" means equal absolute width and height. New images come from
// the factory; rows run in parallel, each worker writing only its own rows.
// Scale factors are single precision and conversions to integers truncate.
#include "imaging/buffer/DIBPtr.h"
#include "platform/WinTypes.h"

// The target's alpha := the source's; both of the same size and format
// (RGBA32 or RGB64). False otherwise.
bool CopyAlphaChannel(const CDIBPtr& source, const CDIBPtr& target);
// A copy of the image whose alpha (RGBA32, RGB64) or value (Grey8, Grey16)
// is scaled by mask / 255. Empty for other formats, sizes or masks.
CDIBPtr ApplyMaskToAlpha(const CDIBPtr& image, const CDIBPtr& mask);
// The alpha as a Grey8 (from RGBA32) or Grey16 (from RGB64) image.
CDIBPtr ExtractAlphaChannel(const CDIBPtr& image);
// The target's alpha from a Grey8 or Grey16 image of the same size, scaled
// between 8 and 16 bits as needed.
bool SetAlphaFromGrey(const CDIBPtr& grey, const CDIBPtr& target);
// Every alpha := opacity (0 ... 1, clamped) of the full scale.
bool SetConstantAlpha(const CDIBPtr& image, float opacity);
// Colour x alpha / full scale; alpha copied.
CDIBPtr PremultiplyAlpha(const CDIBPtr& image);
// Colour x full scale / alpha, 0 where alpha is 0, clamped to the full scale
// at both depths (a colour above its alpha cannot come from premultiplying
// and would otherwise wrap to a dark value); alpha copied.
CDIBPtr UnpremultiplyAlpha(const CDIBPtr& image);
// An RGBA32 image over a background colour 0x00BBGGRR as a new RGB24 image.
CDIBPtr FlattenOnColor(const CDIBPtr& image, DWORD color);
// The masked part of an RGBA32 or RGB64 image as a new image (alpha x mask /
// 255); the image keeps the rest of its alpha.
CDIBPtr SplitByMask(const CDIBPtr& image, const CDIBPtr& mask);
// The masked part of a Grey8 or Grey16 image as a new image (0 elsewhere);
// the image takes `fill` there (its low byte; x 256 for 16 bits).
CDIBPtr SplitGreyByMask(const CDIBPtr& image, const CDIBPtr& mask, int fill);
