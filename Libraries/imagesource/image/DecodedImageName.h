#pragma once
// The name under which a decoded rendition of an image is cached or shown:
// "<folder>/<file name> (<frames>@<width>x<height><depth> <format>)", in
// lower case.
#include <cstdint>

class PlugInManager;

inline constexpr int kDecodedImageNameChars = 256;

// Writes the name into `out` (room for kDecodedImageNameChars, always
// terminated). A width or height of 0 ends the name after the file name and
// its space, not lower-cased. `manager` names the formats; without one the
// format part is empty and no decoder counts as a media decoder.
void MakeDecodedImageCacheName(wchar_t* out, const wchar_t* sourcePath, std::uint32_t formatCode, int width,
                               int height, int bitsPerPixel, int frameCount, bool parentheses, bool withFolder,
                               bool withFormat, const PlugInManager* manager);
