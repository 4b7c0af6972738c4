#pragma once
// The one in-memory bitmap of the program: a BITMAPINFOHEADER with its
// colour table and a block of pixel rows, memory row 0 first. The pixels are
// its own (an array, an aligned block for 32 bits, or tiles), inside a
// global memory block it adopted, or a parent buffer's (a view).
//
// Buffers are made only by the factory (CDIBFactory) and held through
// CDIBPtr; the makers below throw when they fail and the factory turns that
// into an empty handle. Row addresses and byte counts are 64-bit: a row of
// more than 2 GiB, or an image whose bytes do not fit the address space, is
// refused at construction. The buffer has no lock: threads write only
// disjoint rows.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/buffer/PixelFormat.h"
#include "platform/GeometryRecords.h"

#include <memory>
#include <vector>

class BinaryInputArchive;
class BinaryOutputArchive;

// One block of a tiled buffer: whole rows of the buffer's stride.
struct DibTile {
    INT rows = 0;
    INT stride = 0;
    INT bytes = 0;
    BYTE* block = nullptr;
};

class CDIB {
public:
    // Deep images that cannot get one block are split into tiles of at most
    // this many bytes.
    static constexpr SIZE_T kTileBytes = 4194304;

    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;
    ~CDIB();

    // A header of its own and new or adopted pixel memory (from the matching
    // allocator of DibMemory.h). Up to 8 bits without a table, the colour
    // count is 2 to the bit count and the table the grey ramp. New memory is
    // not cleared. Throws std::bad_alloc when memory can't be had (after
    // trying tiles when `tiledFallback` is set and the bit count is 48 or
    // more) and std::length_error for sizes it cannot address.
    static std::unique_ptr<CDIB> Allocate(LONG width, LONG height, int bitCount, int colorCount,
                                          const RGBQUAD* colorTable, BYTE* pixels, bool grey16,
                                          bool tiledFallback, DWORD flags);
    // Pixels at the parent's plus `offset`; the parent is referenced. The
    // parent must be contiguous and hold the view's rows from the offset;
    // a view that would reach beyond them throws.
    static std::unique_ptr<CDIB> MakeView(LONG width, LONG height, int bitCount, int colorCount,
                                          const RGBQUAD* colorTable, bool grey16, const CDIBPtr& parent,
                                          SIZE_T offset);
    // The header (from the array allocator, taken over) over the parent's
    // pixels, which must hold the rows the header describes.
    static std::unique_ptr<CDIB> MakeHeaderView(BYTE* header, const CDIBPtr& parent);
    // Owns both the header and the pixel block given.
    static std::unique_ptr<CDIB> Wrap(BYTE* header, BYTE* pixels);
    // A packed bitmap in a global block (checked with CheckPackedDib). With
    // `copy`, or for 32 bits, header and rows are copied (32-bit rows into
    // 16-byte padded ones) and the block is freed afterwards when
    // `freeAfterCopy` is set and `copy` clear; otherwise the block is adopted
    // and stays locked while the buffer lives. A null block gives an empty
    // buffer; a block that fails the check throws.
    static std::unique_ptr<CDIB> FromPackedBlock(HGLOBAL block, bool freeAfterCopy, bool copy);
    // One record of an archive (see WriteArchive). Throws ArchiveShortRead
    // for a short archive and std::invalid_argument for a record it refuses.
    static std::unique_ptr<CDIB> FromArchive(BinaryInputArchive& archive, bool tiledFallback, bool forceTiled);
    // A file holding one record.
    static std::unique_ptr<CDIB> Load(const wchar_t* path, bool tiledFallback, bool forceTiled);

    // Geometry and format.
    LONG GetWidth() const;
    LONG GetHeight() const;
    SIZE GetSize() const { return SIZE{GetWidth(), GetHeight()}; }
    RECT GetRect() const { return RECT{0, 0, GetWidth(), GetHeight()}; }
    void GetRect(RECT* rect) const;
    double GetDiagonal() const;
    int GetBitCount() const { return header_ ? Header()->biBitCount : 0; }
    int GetBytesPerPixel() const { return GetBitCount() / 8; }
    // Bytes per memory row: 16-byte padded for 32 bits and for tiles, the
    // Windows row length otherwise.
    SIZE_T GetStride() const;
    SIZE_T GetImageBytes() const { return static_cast<SIZE_T>(GetHeight()) * GetStride(); }
    SIZE_T GetPackedImageBytes() const { return static_cast<SIZE_T>(GetHeight()) * GetWindowsStride(GetWidth(), GetBitCount()); }
    RGBQUAD* GetColorTable() const;
    int GetColorCount() const { return GetDIBPaletteSize(Header()); }
    int GetPixelFormat() const { return GetDIBPixelFormat(Header()); }
    bool HasAlpha() const;
    bool IsDeepColor() const;
    bool IsGrey() const;
    int GetChannelCount() const;
    bool IsSameSize(const CDIBPtr& other) const;

    BITMAPINFOHEADER* GetHeader() const { return Header(); }
    BYTE* GetPixels() const { return pixels_; }
    bool IsTiled() const { return !tiles_.empty(); }
    const std::vector<DibTile>& GetTiles() const { return tiles_; }
    bool AreRowsPadded() const { return rowsPadded_ != 0; }
    const CDIBPtr& GetParent() const { return parent_; }
    // The address the factory's registry knows the buffer by: the pixels, or
    // the first tile's block. 0 for a buffer without pixels.
    ULONGLONG GetRegistryKey() const;

    // Memory row i (0 first); null outside 0 ... height - 1.
    BYTE* GetRow(LONG row) const;
    // Picture coordinates (y = 0 at the top). Black outside the picture.
    void GetPixel(LONG x, LONG y, BYTE* bgr, ULONGLONG* raw64 = nullptr, DWORD* raw32 = nullptr) const;
    void GetPixelRGBA(LONG x, LONG y, BYTE* bgra) const;
    // Contiguous RGB24 only, inside the picture; not checked.
    void SetPixel24(LONG x, LONG y, const BYTE* bgr);
    // Every memory row as a Windows row (no padding) to `destination`.
    bool CopyRowsPacked(BYTE* destination) const;
    // A new array (delete[]) of GetPackedImageBytes bytes; null without
    // contiguous pixels.
    BYTE* CopyPixelsPacked() const;

    DWORD GetFlags() const { return flags_; }
    void AddFlags(DWORD bits) { flags_ |= bits; }
    // The buffer will not free its pixel memory (another buffer owns it).
    void Disown() { ownsMemory_ = 0; }
    bool AllocateTiles();
    void FreeTiles();
    void Free();

    // A new fixed global block holding the buffer as a packed bitmap with its
    // own row length and compression code; null for tiled buffers and when
    // memory runs out. The caller owns the block.
    HGLOBAL CreateHGLOBAL() const;
    // Writes one archive record: five int32 (width, height, bits, row length,
    // compression) and the rows. Only RGB24, RGB64, Grey8, Grey16 and RGBA32
    // are written; false for others and for write failures.
    bool WriteArchive(BinaryOutputArchive& archive) const;

private:
    CDIB() = default;
    // Throws std::length_error for sizes whose rows or bytes cannot be
    // addressed.
    static void CheckGeometry(LONG width, LONG height, int bitCount);
    // Throws std::out_of_range unless this buffer's rows, from `offset`
    // into the parent's pixels, end inside them.
    void CheckInside(const CDIB& parent, SIZE_T offset) const;
    BITMAPINFOHEADER* Header() const { return reinterpret_cast<BITMAPINFOHEADER*>(header_); }
    void MakeHeader(LONG width, LONG height, int bitCount, int colorCount, const RGBQUAD* colorTable,
                    bool grey16, bool aligned32);
    void FillColorTable(int colorCount, const RGBQUAD* colorTable);
    bool AllocateContiguous();
    void ReadArchive(BinaryInputArchive& archive, bool tiledFallback, bool forceTiled);
    void CopyPackedBlock(const BYTE* data, const PackedDibLayout& layout);

    HGLOBAL global_ = nullptr;
    BYTE* header_ = nullptr;
    HANDLE bitmap_ = nullptr;
    BYTE* pixels_ = nullptr;
    CDIBPtr parent_;
    INT ownsMemory_ = 1;
    DWORD flags_ = 0;
    std::vector<DibTile> tiles_;
    INT rowsPadded_ = 0;
};
