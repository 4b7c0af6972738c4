#pragma once
// GIF files from palette and grey pages of 1, 4 and 8 bits.
#include "encoder/EncodeImg.h"

#include <vector>

#include <gif_lib.h>

class EncodeGIF : public EncodeImg {
public:
    std::int32_t Encode(const EncodePage& page, const void* block, const IEP_ProgressRecord* progress,
                        std::vector<std::uint8_t>& out) override;
};

// A GIF89a writer appending to `bytes` (null without memory); EGifCloseFile ends it.
GifFileType* OpenGifWriter(std::vector<std::uint8_t>* bytes);
// Whether GIF can hold the page as it is: at most 8 bits and 65535 pixels a side.
bool FitsGif(const EncodePage& page);
// The page's colours, padded with black to a power of two of at least 2
// entries, as a GIF colour table must be.
std::vector<GifColorType> GifColoursOf(const EncodePage& page);
// Row y, counted from the top, as one colour index per pixel.
void GifIndexRow(const EncodePage& page, std::uint32_t y, GifPixelType* line);
