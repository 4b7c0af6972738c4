#pragma once
// Automatic black and white points, reference colours and exposure from
// an image's histograms. Percentages are of all pixels: T = trunc(percent
// x 0.01 x width x height + 0.5) pixels may lie beyond each point.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/ImagingProgress.h"
#include "imaging/histogram/ImageHistogram.h"
#include "imaging/levels/ToneLevels.h"
#include "platform/BitmapRecords.h"

struct ClipPoint {
    INT black = 0;
    INT white = 0;
};

// One histogram of `bins` entries: black is the smallest level with more
// than `dark` pixels below it, white the largest with more than `bright`
// above it (so with 0 the black point is one above the darkest level
// present).
ClipPoint FindClipPoint(const DWORD* histogram, int bins, DWORD dark, DWORD bright);
// Each of red, green and blue as above, then white is raised to at least
// black + 1 and kept below `bins`.
void ClipPointsFromHistograms(const DWORD* const histograms[3], int bins, DWORD dark, DWORD bright, ClipPoint out[3]);

// From the record's red, green and blue (or luminance) arrays, in its bin
// units. The image (8, 24, 32 or 64 bits) gives the pixel count. The
// callback is called once with (context, 0, 1).
bool FindChannelClipPoints(const CDIBPtr& image, ClipPoint out[3], const ImageHistogram& histogram,
                           double darkPercent, double brightPercent, ImagingProgressCallback progress, void* context);
bool FindLuminanceClipPoints(const CDIBPtr& image, ClipPoint* out, const ImageHistogram& histogram,
                             double darkPercent, double brightPercent, ImagingProgressCallback progress,
                             void* context);
// 8-bit grey, 16-bit grey or 24-bit images counted into 256 grey bins; for
// 16-bit grey the white point is widened to 16 bits while the black point
// stays in 8-bit units.
bool FindGreyClipPoints(const CDIBPtr& image, ClipPoint* out, double darkPercent, double brightPercent,
                        ImagingProgressCallback progress, void* context);
// 8- or 24-bit images: the black and white of each channel's own 256-bin
// histogram written into the three records.
bool FindOwnChannelClipPoints(const CDIBPtr& image, ToneLevels* red, ToneLevels* green, ToneLevels* blue,
                              double darkPercent, double brightPercent, ImagingProgressCallback progress,
                              void* context);

struct ReferenceColors {
    INT darkRed = 0, brightRed = 0, darkGreen = 0, brightGreen = 0, darkBlue = 0, brightBlue = 0;
};
// The mean colours of the darkest and brightest pixels by red + green +
// blue of 8 (grey values), 24, 32 or 64-bit rows of the Windows row
// length. False when the rows are missing or no bin qualifies.
bool FindReferenceColors(const BITMAPINFOHEADER* header, const BYTE* pixels, ReferenceColors* out,
                         double darkPercent, double brightPercent);

// The exposure in stops that brings the level above which `percent` of the
// pixels lie to white, in linear light. False for an image that cannot be
// counted, or one so dark that no level qualifies.
bool FindAutoExposure(const CDIBPtr& image, double* exposure, double percent = 0.1);
