#pragma once
// A block of 24-bit top-down rows (blue, green, red; rows padded to four
// bytes, as a device-independent bitmap's) that the view fills and hands to
// the device context in one call.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

#include <cstddef>
#include <vector>

class ViewRows {
public:
    ViewRows() = default;
    ViewRows(LONG width, LONG height) { Resize(width, height); }

    void Resize(LONG width, LONG height);
    void Clear() { Resize(0, 0); }
    LONG Width() const { return width_; }
    LONG Height() const { return height_; }
    std::size_t Stride() const { return stride_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    BYTE* Row(LONG y) { return bytes_.data() + static_cast<std::size_t>(y) * stride_; }
    const BYTE* Row(LONG y) const { return bytes_.data() + static_cast<std::size_t>(y) * stride_; }
    std::size_t ByteCount() const { return bytes_.size(); }

    // Draws the part `source` of the rows at (x, y) of the device context.
    void Blit(HDC dc, int x, int y, const RECT& source) const;
    void BlitAll(HDC dc, int x, int y) const { Blit(dc, x, y, RECT{0, 0, width_, height_}); }
    // A 24-bit image buffer holding `part` of the rows (clipped to them);
    // empty without an image factory or for an empty part.
    CDIBPtr CopyToBuffer(const RECT& part) const;

private:
    LONG width_ = 0;
    LONG height_ = 0;
    std::size_t stride_ = 0;
    std::vector<BYTE> bytes_;
};
