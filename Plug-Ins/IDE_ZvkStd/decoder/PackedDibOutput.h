#pragma once
// A decoded page as the host takes it: a packed bitmap (40-byte header,
// colour table, bottom-up rows padded to 4 bytes) in fixed global memory.
// Sizes are checked before anything is allocated, so hostile dimensions
// fail here instead of exhausting memory.
#include "platform/BitmapRecords.h"
#include "platform/WinTypes.h"

#include <cstdint>

// The largest packed bitmap a decoder builds.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t(1) << 30;

class PackedDibOutput {
public:
    PackedDibOutput() = default;
    PackedDibOutput(const PackedDibOutput&) = delete;
    PackedDibOutput& operator=(const PackedDibOutput&) = delete;
    // Frees the block unless it was released to the caller.
    ~PackedDibOutput();

    // 0, -3 for a size or bit count the bitmap cannot have, -8 when memory
    // runs out or the block would pass kMaxDecodedBytes. The header, palette
    // and the padding at the end of each row are cleared; the pixels only
    // with `clearPixels`, for decoders that do not write every pixel.
    std::int32_t Allocate(std::uint32_t width, std::uint32_t height, int bitCount, int paletteEntries,
                          bool clearPixels = false);

    RGBQUAD* Palette() { return palette_; }
    void SetGreyPalette();
    // Row y counted from the top of the image.
    BYTE* Row(std::uint32_t y) { return bits_ + static_cast<SIZE_T>(height_ - 1 - y) * stride_; }
    SIZE_T Stride() const { return stride_; }
    BITMAPINFOHEADER* Header() { return header_; }
    HGLOBAL Release();

private:
    HGLOBAL block_ = nullptr;
    BITMAPINFOHEADER* header_ = nullptr;
    RGBQUAD* palette_ = nullptr;
    BYTE* bits_ = nullptr;
    SIZE_T stride_ = 0;
    std::uint32_t height_ = 0;
};

// Whether a page of these dimensions at this bit count may be decoded.
bool DecodedSizeAllowed(std::uint64_t width, std::uint64_t height, int bitCount);
