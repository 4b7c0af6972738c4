#pragma once
// Lossless JPEG transforms (TurboJPEG), composed with the source's EXIF
// orientation when "ExifRotate" is on.
#include "plugins/interface/PlugInCommon.h"

#include <cstdint>
#include <string>
#include <vector>

// Transform codes of the Independent JPEG Group's tools: 0 none, 1 mirror
// left-right, 2 mirror top-bottom, 3 transpose, 4 transverse, 5, 6 and 7
// rotate 90, 180 and 270 degrees clockwise.
int ComposeTransforms(int first, int then);
// The transform that turns a page of this EXIF orientation upright.
int UprightTransform(int orientation);
// Sets the Orientation tag of the EXIF block of a JPEG stream to 1 in place;
// false when there is none.
bool ResetExifOrientation(std::vector<std::uint8_t>& jpeg);

// Transforms the JPEG file `source` into `target` (UTF-8 paths, which may
// name the same file). On failure `error` holds the reason (English text
// of the codec or the system's message) and false is returned.
bool TransformJpegFile(const std::string& source, const std::string& target, int transform,
                       PI_ProgressCallback progress, void* progressData, std::string& error);
