// The packed-bitmap and archive forms of CDIB.
#include "imaging/buffer/DIB.h"

#include "common/io/BinaryArchive.h"
#include "globalmem/GlobalMemory.h"
#include "imaging/buffer/DibMemory.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsArchiveBitCount(int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64; }

// Consumes `bytes` bytes of the archive without keeping them, through a
// bounded scratch buffer whatever the count says.
void SkipArchiveBytes(BinaryInputArchive& archive, SIZE_T bytes)
{
    BYTE scratch[4096];
    while (bytes) {
        const SIZE_T n = std::min(bytes, sizeof scratch);
        archive.Read(scratch, n);
        bytes -= n;
    }
}

} // namespace

std::unique_ptr<CDIB> CDIB::FromPackedBlock(HGLOBAL block, bool freeAfterCopy, bool copy)
{
    std::unique_ptr<CDIB> dib(new CDIB);
    if (!block)
        return dib;
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    if (!data)
        throw std::invalid_argument("not a global memory block");
    PackedDibLayout layout;
    // Compressed bits have no rows a buffer could address.
    if (!CheckPackedDib(data, GlobalSize(block), &layout) || layout.stride == 0) {
        GlobalUnlock(block);
        throw std::invalid_argument("not a packed bitmap");
    }
    if (copy || layout.header.biBitCount == 32) {
        try {
            dib->CopyPackedBlock(data, layout);
        } catch (...) {
            GlobalUnlock(block);
            throw;
        }
        GlobalUnlock(block);
        if (freeAfterCopy && !copy)
            GlobalFree(block);
        return dib;
    }
    dib->global_ = block;  // stays locked while the buffer lives
    dib->header_ = data;
    dib->pixels_ = data + layout.bitsOffset;
    return dib;
}

void CDIB::CopyPackedBlock(const BYTE* data, const PackedDibLayout& layout)
{
    const BITMAPINFOHEADER& source = layout.header;
    const bool is32 = source.biBitCount == 32;
    const SIZE_T headerBytes = is32 ? sizeof(BITMAPINFOHEADER) : source.biSize;
    const SIZE_T tableBytes = layout.colorEntries * sizeof(RGBQUAD);
    header_ = AllocateDibArray(headerBytes + tableBytes);
    if (!header_)
        throw std::bad_alloc();
    std::memcpy(header_, data, headerBytes);
    std::memcpy(header_ + headerBytes, data + layout.bitsOffset - tableBytes, tableBytes);
    const BYTE* rows = data + layout.bitsOffset;
    if (is32) {
        BITMAPINFOHEADER* h = Header();
        h->biSize = sizeof(BITMAPINFOHEADER);
        h->biCompression = BI_ALIGNED32;
        const SIZE_T stride = GetStride32(source.biWidth);
        const SIZE_T rowBytes = static_cast<SIZE_T>(source.biWidth) * 4;
        rowsPadded_ = stride != rowBytes ? 1 : 0;
        pixels_ = AllocateDibAligned(layout.rows * stride);
        if (!pixels_)
            throw std::bad_alloc();
        // Rows of a block written with 16-byte padding (BI_ALIGNED32) are
        // read at that length, so a buffer's own block comes back intact.
        for (SIZE_T i = 0; i < layout.rows; ++i) {
            std::memcpy(pixels_ + i * stride, rows + i * layout.stride, rowBytes);
            std::memset(pixels_ + i * stride + rowBytes, 0, stride - rowBytes);
        }
        return;
    }
    pixels_ = AllocateDibArray(layout.bitsBytes);
    if (!pixels_)
        throw std::bad_alloc();
    std::memcpy(pixels_, rows, layout.bitsBytes);
}

HGLOBAL CDIB::CreateHGLOBAL() const
{
    if (!header_ || !pixels_)
        return nullptr;
    const SIZE_T entries = static_cast<SIZE_T>(GetColorCount());
    const SIZE_T tableBytes = entries * sizeof(RGBQUAD);
    const SIZE_T pixelBytes = GetImageBytes();
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof(BITMAPINFOHEADER) + tableBytes + pixelBytes);
    if (!block)
        return nullptr;
    BYTE* out = static_cast<BYTE*>(GlobalLock(block));
    // Only the 40-byte header travels, whatever header the buffer came with.
    BITMAPINFOHEADER header = *Header();
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biClrUsed = static_cast<DWORD>(entries);
    std::memcpy(out, &header, sizeof header);
    if (tableBytes)
        std::memcpy(out + sizeof header, GetColorTable(), tableBytes);
    std::memcpy(out + sizeof header + tableBytes, pixels_, pixelBytes);
    GlobalUnlock(block);
    return block;
}

bool CDIB::WriteArchive(BinaryOutputArchive& archive) const
{
    const int format = GetPixelFormat();
    if (format != PixelFormatRGB24 && format != PixelFormatRGB64 && format != PixelFormatGrey8 &&
        format != PixelFormatGrey16 && format != PixelFormatRGBA32)
        return false;
    const SIZE_T stride = GetStride();
    if (!archive.WriteInt32(GetWidth()) || !archive.WriteInt32(GetHeight()) || !archive.WriteInt32(GetBitCount()) ||
        !archive.WriteInt32(static_cast<INT>(stride)) || !archive.WriteInt32(static_cast<INT>(Header()->biCompression)))
        return false;
    for (LONG i = 0; i < GetHeight(); ++i) {
        const BYTE* row = GetRow(i);
        if (!row || !archive.Write(row, stride))
            return false;
    }
    return true;
}

void CDIB::ReadArchive(BinaryInputArchive& archive, bool tiledFallback, bool forceTiled)
{
    const INT width = archive.ReadInt32();
    const INT height = archive.ReadInt32();
    const INT bits = archive.ReadInt32();
    const INT rowLength = archive.ReadInt32();
    const INT compression = archive.ReadInt32();
    if (!IsArchiveBitCount(bits))
        throw std::invalid_argument("archive record of an unsupported bit count");
    // The record says nothing else about itself, so its sizes are all there
    // is to check before memory is asked for.
    if (width <= 0 || height <= 0 || rowLength < 0)
        throw std::invalid_argument("archive record of an impossible size");
    CheckGeometry(width, height, bits);
    Free();
    const int colorCount = bits == 8 ? 256 : 0;
    MakeHeader(width, height, bits, colorCount, nullptr, false, false);
    Header()->biCompression = static_cast<DWORD>(compression);
    if (forceTiled) {
        if (!AllocateTiles())
            throw std::bad_alloc();
    } else if (!AllocateContiguous()) {
        if (!(tiledFallback && bits >= 48 && AllocateTiles()))
            throw std::bad_alloc();
    }
    const SIZE_T stride = GetStride();
    const SIZE_T kept = std::min(stride, static_cast<SIZE_T>(rowLength));
    for (LONG i = 0; i < height; ++i) {
        BYTE* row = GetRow(i);
        archive.Read(row, kept);
        SkipArchiveBytes(archive, static_cast<SIZE_T>(rowLength) - kept);
        // Short records leave no uninitialised bytes behind.
        std::memset(row + kept, 0, stride - kept);
    }
    if (bits == 8) {
        RGBQUAD* table = GetColorTable();
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
}

std::unique_ptr<CDIB> CDIB::FromArchive(BinaryInputArchive& archive, bool tiledFallback, bool forceTiled)
{
    std::unique_ptr<CDIB> dib(new CDIB);
    dib->ReadArchive(archive, tiledFallback, forceTiled);
    return dib;
}

std::unique_ptr<CDIB> CDIB::Load(const wchar_t* path, bool tiledFallback, bool forceTiled)
{
    if (!path || !*path)
        throw std::invalid_argument("no path");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(WideToUtf8(path).c_str(), "rb"));
    if (!file)
        throw std::runtime_error("cannot open the record file");
    BinaryInputArchive archive(file.get());
    return FromArchive(archive, tiledFallback, forceTiled);
}
