#include "decoder/PackedDibOutput.h"

#include "globalmem/GlobalMemory.h"
#include "platform/PackedDib.h"

#include <cstring>

bool DecodedSizeAllowed(std::uint64_t width, std::uint64_t height, int bitCount)
{
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return false;
    const std::uint64_t stride = ((width * static_cast<std::uint64_t>(bitCount) + 31) / 32) * 4;
    return stride <= kMaxDecodedBytes / height;
}

PackedDibOutput::~PackedDibOutput()
{
    if (block_)
        GlobalFree(block_);
}

std::int32_t PackedDibOutput::Allocate(std::uint32_t width, std::uint32_t height, int bitCount, int paletteEntries,
                                      bool clearPixels)
{
    if (paletteEntries < 0 || paletteEntries > 256 || (bitCount > 8 && paletteEntries != 0))
        return -3;
    if (!DecodedSizeAllowed(width, height, bitCount))
        return width == 0 || height == 0 ? -3 : -8;
    stride_ = PackedDibStride(static_cast<LONG>(width), static_cast<WORD>(bitCount), BI_RGB);
    const SIZE_T head = sizeof(BITMAPINFOHEADER) + static_cast<SIZE_T>(paletteEntries) * sizeof(RGBQUAD);
    const SIZE_T bytes = head + stride_ * height;
    // Clearing a camera-sized page costs as much as a fifth of its decode.
    block_ = GlobalAlloc(clearPixels ? GPTR : GMEM_FIXED, bytes);
    if (!block_)
        return -8;
    auto* base = static_cast<BYTE*>(GlobalLock(block_));
    std::memset(base, 0, head);
    const SIZE_T used = (static_cast<SIZE_T>(width) * static_cast<SIZE_T>(bitCount) + 7) / 8;
    if (!clearPixels && used < stride_)
        for (std::uint32_t y = 0; y < height; ++y)
            std::memset(base + head + y * stride_ + used, 0, stride_ - used);
    header_ = reinterpret_cast<BITMAPINFOHEADER*>(base);
    header_->biSize = sizeof(BITMAPINFOHEADER);
    header_->biWidth = static_cast<LONG>(width);
    header_->biHeight = static_cast<LONG>(height);
    header_->biPlanes = 1;
    header_->biBitCount = static_cast<WORD>(bitCount);
    header_->biCompression = BI_RGB;
    header_->biSizeImage = static_cast<DWORD>(stride_ * height);
    header_->biClrUsed = static_cast<DWORD>(paletteEntries);
    palette_ = reinterpret_cast<RGBQUAD*>(base + sizeof(BITMAPINFOHEADER));
    bits_ = base + head;
    height_ = height;
    return 0;
}

void PackedDibOutput::SetGreyPalette()
{
    const int entries = static_cast<int>(header_->biClrUsed);
    for (int i = 0; i < entries; ++i) {
        const BYTE v = static_cast<BYTE>(entries > 1 ? i * 255 / (entries - 1) : 0);
        palette_[i] = RGBQUAD{v, v, v, 0};
    }
}

HGLOBAL PackedDibOutput::Release()
{
    HGLOBAL block = block_;
    if (block)
        GlobalUnlock(block);
    block_ = nullptr;
    return block;
}
