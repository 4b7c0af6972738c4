#include "imaging/buffer/DIB.h"

#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DibMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

LONG Absolute(LONG v) { return v < 0 ? -v : v; }

void FreePixels(BYTE* pixels, int bitCount)
{
    if (bitCount == 32)
        FreeDibAligned(pixels);
    else
        FreeDibArray(pixels);
}

BYTE Entry(const RGBQUAD* table, int count, unsigned index, int channel)
{
    if (!table || index >= static_cast<unsigned>(count))
        return 0;  // an index beyond the table reads black, never past it
    const RGBQUAD& q = table[index];
    return channel == 0 ? q.rgbBlue : channel == 1 ? q.rgbGreen : q.rgbRed;
}

} // namespace

// Every size the buffer computes later must be addressable: a width and
// height the LONG fields can hold as absolute values, a row that fits in
// 31 bits and an image that fits in half the address space.
void CDIB::CheckGeometry(LONG width, LONG height, int bitCount)
{
    if (width == std::numeric_limits<LONG>::min() || height == std::numeric_limits<LONG>::min())
        throw std::length_error("image size out of range");
    if (bitCount < 1 || bitCount > 64)
        throw std::length_error("unsupported bit count");
    const SIZE_T stride = bitCount == 32 ? GetStride32(width) : GetWindowsStride(width, bitCount);
    // Tiles round rows up to 16 bytes; keep that inside the 31-bit range too.
    if (stride > static_cast<SIZE_T>(std::numeric_limits<LONG>::max()) - 15)
        throw std::length_error("image row too long");
    const SIZE_T rows = static_cast<SIZE_T>(Absolute(height));
    if (stride != 0 && rows > static_cast<SIZE_T>(std::numeric_limits<std::ptrdiff_t>::max()) / (stride + 15))
        throw std::length_error("image too large");
}

CDIB::~CDIB() { Free(); }

void CDIB::CheckInside(const CDIB& parent, SIZE_T offset) const
{
    const SIZE_T available = parent.GetImageBytes();
    if (offset > available || GetImageBytes() > available - offset)
        throw std::out_of_range("a view reaches beyond its parent's pixels");
}

void CDIB::MakeHeader(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable, bool grey16,
                      bool aligned32)
{
    if (colorCount < 0)
        colorCount = 0;
    if (colorCount > 256)
        colorCount = 256;
    const SIZE_T bytes = sizeof(BITMAPINFOHEADER) + static_cast<SIZE_T>(colorCount) * sizeof(RGBQUAD);
    header_ = AllocateDibArray(bytes);
    if (!header_)
        throw std::bad_alloc();
    std::memset(header_, 0, bytes);
    BITMAPINFOHEADER* h = Header();
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(bitCount);
    h->biCompression = BI_RGB;
    h->biClrUsed = static_cast<DWORD>(colorCount);
    h->biClrImportant = static_cast<DWORD>(colorCount);
    if (grey16)
        h->biCompression = BI_GREY16;
    if (bitCount == 48 || bitCount == 64)
        h->biCompression = BI_DEEPCOLOR;
    if (aligned32 && bitCount == 32)
        h->biCompression = BI_ALIGNED32;
    FillColorTable(colorCount, colorTable);
}

void CDIB::FillColorTable(int colorCount, const RGBQUAD* colorTable)
{
    RGBQUAD* table = GetColorTable();
    if (!table || colorCount <= 0)
        return;
    if (colorTable) {
        std::memcpy(table, colorTable, static_cast<SIZE_T>(colorCount) * sizeof(RGBQUAD));
    } else if (colorCount > 1) {
        for (int i = 0; i < colorCount; ++i) {
            const BYTE v = static_cast<BYTE>((i * 255 + (colorCount - 1) / 2) / (colorCount - 1));
            table[i] = RGBQUAD{v, v, v, 0};
        }
    }
}

std::unique_ptr<CDIB> CDIB::Allocate(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable,
                                     BYTE* pixels, bool grey16, bool tiledFallback, DWORD flags)
{
    try {
        CheckGeometry(width, height, bitCount);
    } catch (...) {
        FreePixels(pixels, bitCount);  // handed-over memory is ours either way
        throw;
    }
    std::unique_ptr<CDIB> dib(new CDIB);
    if (bitCount <= 8 && !colorTable)
        colorCount = 1 << bitCount;
    try {
        dib->MakeHeader(width, height, bitCount, colorCount, colorTable, grey16, true);
    } catch (...) {
        FreePixels(pixels, bitCount);
        throw;
    }
    dib->pixels_ = pixels;
    dib->flags_ = flags;
    if (!pixels && !dib->AllocateContiguous()) {
        if (!(tiledFallback && bitCount >= 48 && dib->AllocateTiles()))
            throw std::bad_alloc();
    }
    return dib;
}

bool CDIB::AllocateContiguous()
{
    const SIZE_T stride = GetStride();
    const SIZE_T bytes = static_cast<SIZE_T>(GetHeight()) * stride;
    if (GetBitCount() == 32) {
        rowsPadded_ = stride != static_cast<SIZE_T>(GetWidth()) * 4 ? 1 : 0;
        pixels_ = AllocateDibAligned(bytes);
    } else {
        pixels_ = AllocateDibArray(bytes);
    }
    return pixels_ != nullptr;
}

std::unique_ptr<CDIB> CDIB::MakeView(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable,
                                     bool grey16, const CDIBPtr& parent, SIZE_T offset)
{
    CheckGeometry(width, height, bitCount);
    if (!parent || !parent->pixels_)
        throw std::invalid_argument("a view needs a contiguous parent");
    std::unique_ptr<CDIB> dib(new CDIB);
    if (bitCount <= 8 && !colorTable)
        colorCount = 1 << bitCount;
    dib->MakeHeader(width, height, bitCount, colorCount, colorTable, grey16, false);
    dib->CheckInside(*parent, offset);
    dib->parent_ = parent;
    dib->pixels_ = parent->pixels_ + offset;
    return dib;
}

std::unique_ptr<CDIB> CDIB::MakeHeaderView(BYTE* header, const CDIBPtr& parent)
{
    std::unique_ptr<CDIB> dib(new CDIB);
    dib->header_ = header;
    if (!header || !parent || !parent->pixels_)
        throw std::invalid_argument("a header view needs a header and a contiguous parent");
    const BITMAPINFOHEADER* h = dib->Header();
    CheckGeometry(h->biWidth, h->biHeight, h->biBitCount);
    dib->CheckInside(*parent, 0);
    dib->parent_ = parent;
    dib->pixels_ = parent->pixels_;
    dib->rowsPadded_ = parent->rowsPadded_;
    return dib;
}

std::unique_ptr<CDIB> CDIB::Wrap(BYTE* header, BYTE* pixels)
{
    std::unique_ptr<CDIB> dib(new CDIB);
    dib->header_ = header;
    dib->pixels_ = pixels;
    if (header && dib->GetBitCount() == 32)
        dib->rowsPadded_ = (static_cast<SIZE_T>(dib->GetWidth()) * 4) % 16 != 0 ? 1 : 0;
    return dib;
}

LONG CDIB::GetWidth() const { return header_ ? Absolute(Header()->biWidth) : 0; }

LONG CDIB::GetHeight() const { return header_ ? Absolute(Header()->biHeight) : 0; }

void CDIB::GetRect(RECT* rect) const
{
    if (rect)
        *rect = GetRect();
}

double CDIB::GetDiagonal() const
{
    const double w = GetWidth(), h = GetHeight();
    return std::sqrt(w * w + h * h);
}

SIZE_T CDIB::GetStride() const
{
    if (!header_)
        return 0;
    const BITMAPINFOHEADER* h = Header();
    const SIZE_T windows = GetWindowsStride(h->biWidth, h->biBitCount);
    if (!tiles_.empty())
        return (windows + 15) / 16 * 16;
    if (h->biBitCount == 32)
        return GetStride32(h->biWidth);
    return windows;
}

RGBQUAD* CDIB::GetColorTable() const
{
    const BITMAPINFOHEADER* h = Header();
    if (!h || (h->biClrUsed == 0 && h->biBitCount > 8))
        return nullptr;
    return reinterpret_cast<RGBQUAD*>(header_ + h->biSize);
}

bool CDIB::HasAlpha() const
{
    const int format = GetPixelFormat();
    return format == PixelFormatRGBA32 || format == PixelFormatRGB64;
}

bool CDIB::IsDeepColor() const
{
    const int format = GetPixelFormat();
    return format == PixelFormatRGB64 || format == PixelFormatGrey16;
}

bool CDIB::IsGrey() const
{
    const BITMAPINFOHEADER* h = Header();
    if (!h)
        return false;
    if (h->biCompression == BI_GREY16)
        return true;
    if (h->biBitCount > 8)
        return false;
    const RGBQUAD* table = GetColorTable();
    const int count = GetColorCount();
    for (int i = 0; i < count; ++i)
        if (table[i].rgbBlue != table[i].rgbGreen || table[i].rgbBlue != table[i].rgbRed)
            return false;
    return true;
}

int CDIB::GetChannelCount() const
{
    switch (GetPixelFormat()) {
    case PixelFormatRGBA32:
    case PixelFormatRGB64:
        return 4;
    case PixelFormatGrey1: case PixelFormatGrey4: case PixelFormatGrey8: case PixelFormatGrey16:
    case PixelFormatPalette1: case PixelFormatPalette4: case PixelFormatPalette8:
        return 1;
    default:
        return 3;
    }
}

bool CDIB::IsSameSize(const CDIBPtr& other) const
{
    return other && other->GetWidth() == GetWidth() && other->GetHeight() == GetHeight();
}

ULONGLONG CDIB::GetRegistryKey() const
{
    if (pixels_)
        return reinterpret_cast<ULONGLONG>(pixels_);
    if (!tiles_.empty())
        return reinterpret_cast<ULONGLONG>(tiles_.front().block);
    return 0;
}

BYTE* CDIB::GetRow(LONG row) const
{
    if (!header_ || row < 0 || row >= GetHeight())
        return nullptr;
    if (!tiles_.empty()) {
        const LONG perTile = tiles_.front().rows;
        const DibTile& tile = tiles_[static_cast<SIZE_T>(row / perTile)];
        return tile.block + static_cast<SIZE_T>(row % perTile) * static_cast<SIZE_T>(tile.stride);
    }
    if (!pixels_)
        return nullptr;
    return pixels_ + static_cast<SIZE_T>(row) * GetStride();
}

void CDIB::GetPixel(LONG x, LONG y, BYTE* bgr, ULONGLONG* raw64, DWORD* raw32) const
{
    const LONG height = GetHeight();
    const BYTE* row = (x < 0 || y < 0 || x >= GetWidth() || y >= height) ? nullptr : GetRow(height - 1 - y);
    if (!row) {
        bgr[0] = bgr[1] = bgr[2] = 0;
        return;
    }
    const RGBQUAD* table = GetColorTable();
    const int count = GetColorCount();
    auto fromTable = [&](unsigned index) {
        for (int c = 0; c < 3; ++c)
            bgr[c] = Entry(table, count, index, c);
    };
    switch (GetBitCount()) {
    case 1:
        fromTable((row[x / 8] >> (7 - x % 8)) & 1);
        break;
    case 4:
        fromTable(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
        break;
    case 8:
        fromTable(row[x]);
        break;
    case 15:
    case 16: {
        const unsigned w = row[2 * x] | row[2 * x + 1] << 8;
        bgr[0] = static_cast<BYTE>(w * 8);
        bgr[1] = static_cast<BYTE>((w / 4) & 0xF8);
        bgr[2] = static_cast<BYTE>((w / 128) & 0xF8);
        break;
    }
    case 24:
        std::memcpy(bgr, row + 3 * static_cast<SIZE_T>(x), 3);
        break;
    case 32:
        std::memcpy(bgr, row + 4 * static_cast<SIZE_T>(x), 3);
        if (raw32)
            std::memcpy(raw32, row + 4 * static_cast<SIZE_T>(x), 4);
        break;
    case 64: {
        const BYTE* p = row + 8 * static_cast<SIZE_T>(x);
        bgr[0] = p[5];
        bgr[1] = p[3];
        bgr[2] = p[1];
        if (raw64)
            std::memcpy(raw64, p, 8);
        break;
    }
    default:
        bgr[0] = bgr[1] = bgr[2] = 0;  // 48 bits and others: black
        break;
    }
}

void CDIB::GetPixelRGBA(LONG x, LONG y, BYTE* bgra) const
{
    bgra[3] = 0;
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) {
        bgra[0] = bgra[1] = bgra[2] = 0;  // outside: black, transparent
        return;
    }
    DWORD raw32 = 0;
    ULONGLONG raw64 = 0;
    GetPixel(x, y, bgra, &raw64, &raw32);
    switch (GetPixelFormat()) {
    case PixelFormatRGB64: {
        const BYTE* p = reinterpret_cast<const BYTE*>(&raw64);
        bgra[0] = p[5];
        bgra[1] = p[3];
        bgra[2] = p[1];
        bgra[3] = p[7];
        break;
    }
    case PixelFormatRGBA32:
        std::memcpy(bgra, &raw32, 4);
        break;
    default:
        bgra[3] = 255;
        break;
    }
}

void CDIB::SetPixel24(LONG x, LONG y, const BYTE* bgr)
{
    std::memcpy(pixels_ + static_cast<SIZE_T>(GetHeight() - y - 1) * GetStride() + 3 * static_cast<SIZE_T>(x), bgr, 3);
}

bool CDIB::CopyRowsPacked(BYTE* destination) const
{
    if (!destination)
        return false;
    const SIZE_T packed = GetWindowsStride(GetWidth(), GetBitCount());
    const LONG height = GetHeight();
    for (LONG i = 0; i < height; ++i) {
        const BYTE* row = GetRow(i);
        if (!row)
            return false;
        std::memcpy(destination + static_cast<SIZE_T>(i) * packed, row, packed);
    }
    return true;
}

BYTE* CDIB::CopyPixelsPacked() const
{
    if (!pixels_)
        return nullptr;
    BYTE* copy = new (std::nothrow) BYTE[GetPackedImageBytes() ? GetPackedImageBytes() : 1];
    if (copy)
        CopyRowsPacked(copy);
    return copy;
}

bool CDIB::AllocateTiles()
{
    FreeTiles();
    const SIZE_T stride = (GetWindowsStride(GetWidth(), GetBitCount()) + 15) / 16 * 16;
    if (stride == 0 || stride > kTileBytes)
        return false;
    const LONG perTile = static_cast<LONG>(kTileBytes / stride);
    const LONG height = GetHeight();
    for (LONG first = 0; first < height; first += perTile) {
        DibTile tile;
        tile.rows = std::min(perTile, height - first);
        tile.stride = static_cast<INT>(stride);
        tile.bytes = static_cast<INT>(stride * static_cast<SIZE_T>(tile.rows));
        tile.block = AllocateDibAligned(static_cast<SIZE_T>(tile.bytes));
        if (!tile.block) {
            FreeTiles();
            return false;
        }
        tiles_.push_back(tile);
    }
    return !tiles_.empty();
}

void CDIB::FreeTiles()
{
    for (DibTile& tile : tiles_)
        FreeDibAligned(tile.block);
    tiles_.clear();
}

void CDIB::Free()
{
    if (parent_) {
        FreeDibArray(header_);
    } else if (global_) {
        if (ownsMemory_) {
            GlobalUnlock(global_);
            GlobalFree(global_);
        }
    } else {
        if (pixels_ && ownsMemory_)
            FreePixels(pixels_, GetBitCount());
        else if (!tiles_.empty())
            FreeTiles();
        FreeDibArray(header_);
    }
    FreeTiles();
    global_ = nullptr;
    header_ = nullptr;
    pixels_ = nullptr;
    parent_.Release();
}
