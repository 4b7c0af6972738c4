#include "imaging/pixels/RawConversion.h"

#include "imaging/buffer/DibMemory.h"
#include "imaging/buffer/PixelFormat.h"
#include "imaging/pixels/RowConversion.h"
#include "imaging/pixels/RowExpansion.h"
#include "imaging/quantise/MedianCutQuantizer.h"
#include "imaging/quantise/UniformColorQuantizer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int BitsOf(int format)
{
    switch (format) {
    case PixelFormatRGB555: return 16;
    case PixelFormatRGB24: return 24;
    case PixelFormatRGB64: return 64;
    case PixelFormatGrey1: case PixelFormatPalette1: return 1;
    case PixelFormatGrey4: case PixelFormatPalette4: return 4;
    case PixelFormatGrey8: case PixelFormatPalette8: return 8;
    case PixelFormatGrey16: return 16;
    case PixelFormatRGBA32: return 32;
    default: return 0;
    }
}

bool IsIndexed(int format) { return (format & 0xC0) != 0 && BitsOf(format) <= 8 && format != PixelFormatRGBA32; }

int GreyOf(int b, int g, int r) { return (g * 601 + r * 306 + b * 117) >> 10; }

// The source as the entries read it; its colour table padded with black to
// 256 entries, so that an index beyond a short table reads black, never
// past the table.
class RawSource {
public:
    RawSource(int format, const BITMAPINFOHEADER* header, const BYTE* pixels) : format_(format), pixels_(pixels)
    {
        valid_ = header && pixels && BitsOf(format) != 0 && header->biBitCount == BitsOf(format) && header->biWidth != 0 &&
                 header->biHeight != 0;
        if (!valid_)
            return;
        header_ = header;
        width = header->biWidth < 0 ? -header->biWidth : header->biWidth;
        rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
        bits = header->biBitCount;
        stride = bits == 32 ? GetStride32(width) : GetWindowsStride(width, bits);
        if (bits <= 8) {
            tableCount = std::min(GetDIBPaletteSize(header), 1 << bits);
            std::memcpy(table, reinterpret_cast<const BYTE*>(header) + header->biSize,
                        static_cast<size_t>(tableCount) * sizeof(RGBQUAD));
        }
        scratch_.resize(3 * static_cast<size_t>(width) + 8);
    }

    bool Valid() const { return valid_; }
    int Format() const { return format_; }
    const BITMAPINFOHEADER* Header() const { return header_; }
    const BYTE* Row(LONG y) const { return pixels_ + static_cast<size_t>(y) * stride; }
    bool CanExpand() const { return format_ == PixelFormatRGB555 || format_ == PixelFormatRGB24 || IsIndexed(format_); }
    // Row y as blue, green, red bytes (the row itself for RGB24).
    const BYTE* Expanded(LONG y)
    {
        const BYTE* row = Row(y);
        BYTE* out = scratch_.data();
        const SIZE_T n = static_cast<SIZE_T>(width);
        switch (bits) {
        case 24: return row;
        case 16: ExpandRgb555To24(reinterpret_cast<const WORD*>(row), out, n); break;
        case 8: Expand8BitPaletteTo24(row, out, n, table); break;
        case 4: Expand4BitPaletteTo24(row, out, n, table); break;
        case 1: Expand1BitPaletteTo24(row, out, n, table); break;
        case 32: ExpandBgraTo24(row, out, n); break;
        default: return nullptr;
        }
        return out;
    }
    int IndexAt(const BYTE* row, LONG x) const
    {
        switch (bits) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        default: return row[x];
        }
    }

    LONG width = 0;
    LONG rows = 0;
    int bits = 0;
    SIZE_T stride = 0;
    RGBQUAD table[256] = {};
    int tableCount = 0;

private:
    int format_;
    const BYTE* pixels_;
    const BITMAPINFOHEADER* header_ = nullptr;
    bool valid_ = false;
    std::vector<BYTE> scratch_;
};

// The output header and rows, freed unless handed to the caller.
class RawOutput {
public:
    RawOutput() = default;
    RawOutput(const RawOutput&) = delete;
    RawOutput& operator=(const RawOutput&) = delete;
    ~RawOutput()
    {
        FreeDibArray(header_);
        FreeDibArray(pixels_);
    }

    bool Allocate(const RawSource& source, int bits)
    {
        const int room = bits <= 8 ? 1 << bits : 0;
        const SIZE_T headerBytes = sizeof(BITMAPINFOHEADER) + static_cast<SIZE_T>(room) * sizeof(RGBQUAD);
        stride_ = GetWindowsStride(source.width, bits);
        header_ = AllocateDibArray(headerBytes);
        pixels_ = AllocateDibArray(std::max<SIZE_T>(stride_ * static_cast<SIZE_T>(source.rows), 1));
        if (!header_ || !pixels_)
            return false;
        std::memset(header_, 0, headerBytes);
        auto* h = Header();
        h->biSize = sizeof(BITMAPINFOHEADER);
        h->biWidth = source.Header()->biWidth;
        h->biHeight = source.Header()->biHeight;
        h->biPlanes = 1;
        h->biBitCount = static_cast<WORD>(bits);
        h->biCompression = bits == 64 ? BI_DEEPCOLOR : BI_RGB;
        // Padding bytes of the rows are cleared so that packed images compare.
        std::memset(pixels_, 0, stride_ * static_cast<SIZE_T>(source.rows));
        return true;
    }
    void SetTable(const RGBQUAD* table, int count)
    {
        std::memcpy(header_ + sizeof(BITMAPINFOHEADER), table, static_cast<SIZE_T>(count) * sizeof(RGBQUAD));
        Header()->biClrUsed = Header()->biClrImportant = static_cast<DWORD>(count);
    }
    BYTE* Row(LONG y) { return pixels_ + static_cast<SIZE_T>(y) * stride_; }
    SIZE_T Stride() const { return stride_; }
    bool HandOver(BYTE** outHeader, BYTE** outPixels)
    {
        *outHeader = header_;
        *outPixels = pixels_;
        header_ = pixels_ = nullptr;
        return true;
    }

private:
    BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(header_); }
    BYTE* header_ = nullptr;
    BYTE* pixels_ = nullptr;
    SIZE_T stride_ = 0;
};

// When an entry reports: after every row, every tenth row, or as the second
// of two passes.
enum class Pace { EveryRow, EveryTenth, SecondPass };

class Progress {
public:
    Progress(ImagingProgressCallback callback, void* context, LONG rows) : callback_(callback), context_(context), rows_(rows) {}
    // False when the callback cancels.
    bool Row(LONG y, Pace pace) const
    {
        if (!callback_)
            return true;
        switch (pace) {
        case Pace::EveryRow: return callback_(context_, static_cast<DWORD>(y), static_cast<DWORD>(rows_)) != 0;
        case Pace::EveryTenth:
            return y % 10 != 0 || callback_(context_, static_cast<DWORD>(y), static_cast<DWORD>(rows_)) != 0;
        case Pace::SecondPass:
            return callback_(context_, static_cast<DWORD>(rows_ + y), static_cast<DWORD>(2 * rows_)) != 0;
        }
        return true;
    }
    bool FirstPass(LONG y) const
    {
        return !callback_ || callback_(context_, static_cast<DWORD>(y), static_cast<DWORD>(2 * rows_)) != 0;
    }

private:
    ImagingProgressCallback callback_;
    void* context_;
    LONG rows_;
};

bool CopyRows(RawSource& source, RawOutput& out, const Progress& progress, Pace pace)
{
    const SIZE_T bytes = std::min(source.stride, out.Stride());
    for (LONG y = 0; y < source.rows; ++y) {
        std::memcpy(out.Row(y), source.Row(y), bytes);
        if (!progress.Row(y, pace))
            return false;
    }
    return true;
}

// write(expanded row, output row, y) for every row.
template <typename Write>
bool WriteExpandedRows(RawSource& source, RawOutput& out, const Progress& progress, Pace pace, Write write)
{
    for (LONG y = 0; y < source.rows; ++y) {
        write(source.Expanded(y), out.Row(y), y);
        if (!progress.Row(y, pace))
            return false;
    }
    return true;
}

// Every row expanded, mapped by the quantiser and packed to `bits`.
bool MapRows(RawSource& source, RawOutput& out, CMedianCutQuantizer& quantizer, int bits, const Progress& progress,
             Pace pace)
{
    std::vector<BYTE> indices(static_cast<size_t>(source.width) + 1);
    for (LONG y = 0; y < source.rows; ++y) {
        const BYTE* row = source.Expanded(y);
        BYTE* target = bits == 8 ? out.Row(y) : indices.data();
        quantizer.MapRow(row, target);
        if (bits == 4)
            Pack4BitPixels(indices.data(), out.Row(y), static_cast<SIZE_T>(source.width));
        else if (bits == 1)
            Pack1BitPixels(indices.data(), out.Row(y), static_cast<SIZE_T>(source.width));
        if (!progress.Row(y, pace))
            return false;
    }
    return true;
}

// Each 1-bit pixel becomes a nibble. An odd width takes the bit after the
// last pixel into the low nibble of the row's last byte, as the row's bytes
// are converted two pixels at a time.
bool OneBitToNibbles(RawSource& source, RawOutput& out, const Progress& progress)
{
    const SIZE_T even = (static_cast<SIZE_T>(source.width) + 1) & ~SIZE_T{1};
    std::vector<BYTE> values(even);
    for (LONG y = 0; y < source.rows; ++y) {
        Expand1BitPixels(source.Row(y), values.data(), even, 0, 1);
        Pack4BitPixels(values.data(), out.Row(y), even);
        if (!progress.Row(y, Pace::EveryRow))
            return false;
    }
    return true;
}

bool ToGreyRamp(RawSource& source, RawOutput& out, const Progress& progress)
{
    const LONG width = source.width;
    BYTE greyOfEntry[256];
    for (int i = 0; i < 256; ++i)
        greyOfEntry[i] = static_cast<BYTE>(GreyOf(source.table[i].rgbBlue, source.table[i].rgbGreen, source.table[i].rgbRed));
    for (LONG y = 0; y < source.rows; ++y) {
        const BYTE* row = source.Row(y);
        BYTE* target = out.Row(y);
        if (source.bits == 24) {
            for (LONG x = 0; x < width; ++x) {
                const BYTE* p = row + 3 * static_cast<size_t>(x);
                target[x] = static_cast<BYTE>(GreyOf(p[0], p[1], p[2]));
            }
        } else if (source.bits == 16) {
            for (LONG x = 0; x < width; ++x) {
                WORD p;
                std::memcpy(&p, row + 2 * static_cast<size_t>(x), 2);
                const int r8 = (p >> 7) & 0xF8, g8 = (p >> 2) & 0xF8, b5 = p & 0x1F;
                target[x] = static_cast<BYTE>((g8 * 601 + r8 * 306 + b5 * 936) >> 10);
            }
        } else {
            for (LONG x = 0; x < width; ++x)
                target[x] = greyOfEntry[source.IndexAt(row, x)];
        }
        if (!progress.Row(y, Pace::EveryRow))
            return false;
    }
    return true;
}

RGBQUAD Grey(int v) { return RGBQUAD{static_cast<BYTE>(v), static_cast<BYTE>(v), static_cast<BYTE>(v), 0}; }

// Grey1, and Palette1 from anything but Palette1: black and white by a
// two-colour diffusion.
bool ToBlackAndWhite(RawSource& source, RawOutput& out, const Progress& progress)
{
    if (!source.CanExpand() || !out.Allocate(source, 1))
        return false;
    const RGBQUAD blackWhite[2] = {Grey(0), Grey(255)};
    out.SetTable(blackWhite, 2);
    CMedianCutQuantizer quantizer(2, true, source.width);
    quantizer.SetPalette(blackWhite);
    return MapRows(source, out, quantizer, 1, progress, Pace::EveryTenth);
}

// Two passes: a histogram of every expanded row, then the mapping.
bool TwoPass(RawSource& source, RawOutput& out, int bits, int count, const Progress& progress)
{
    CMedianCutQuantizer quantizer(count, true, source.width);
    for (LONG y = 0; y < source.rows; ++y) {
        quantizer.AddRow(source.Expanded(y));
        if (!progress.FirstPass(y))
            return false;
    }
    quantizer.SelectColors();
    RGBQUAD colors[256];
    out.SetTable(colors, quantizer.GetPalette(colors));
    return MapRows(source, out, quantizer, bits, progress, Pace::SecondPass);
}

bool ToPalette(int bits, RawSource& source, BYTE** outHeader, BYTE** outPixels, ImagingProgressCallback callback,
               void* context, const RGBQUAD* colorTable, int colorCount)
{
    if (!source.Valid() || !source.CanExpand())
        return false;
    const Progress progress(callback, context, source.rows);
    const int room = 1 << bits;
    const int count = std::clamp(colorCount ? colorCount : room, 1, room);
    RawOutput out;
    if (!out.Allocate(source, bits))
        return false;
    bool done = false;
    if (colorTable) {
        CMedianCutQuantizer quantizer(count, true, source.width);
        quantizer.SetPalette(colorTable);
        out.SetTable(colorTable, count);
        done = MapRows(source, out, quantizer, bits, progress, Pace::SecondPass);
    } else if (source.bits >= 16) {
        done = TwoPass(source, out, bits, count, progress);
    } else if (source.bits == 1) {
        out.SetTable(source.table, 2);
        if (bits == 4) {
            done = OneBitToNibbles(source, out, progress);
        } else {
            done = true;
            for (LONG y = 0; y < source.rows && done; ++y) {
                Expand1BitPixels(source.Row(y), out.Row(y), static_cast<SIZE_T>(source.width), 0, 1);
                done = progress.Row(y, Pace::EveryRow);
            }
        }
    } else if (source.bits == 4) {
        out.SetTable(source.table, source.tableCount);
        if (bits == 4) {
            done = CopyRows(source, out, progress, Pace::EveryRow);
        } else {
            done = true;
            for (LONG y = 0; y < source.rows && done; ++y) {
                Expand4BitPixels(source.Row(y), out.Row(y), static_cast<SIZE_T>(source.width));
                done = progress.Row(y, Pace::EveryRow);
            }
        }
    } else if (bits == 8) {
        out.SetTable(source.table, source.tableCount);
        done = CopyRows(source, out, progress, Pace::EveryRow);
    } else {
        done = TwoPass(source, out, bits, count, progress);
    }
    return done && out.HandOver(outHeader, outPixels);
}

} // namespace

bool RawConvertToRGB555(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                        BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid() || !source.CanExpand() || !out.Allocate(source, 16))
        return false;
    const Progress progress(callback, context, source.rows);
    if (sourceFormat == PixelFormatRGB555)
        return CopyRows(source, out, progress, Pace::EveryRow) && out.HandOver(outHeader, outPixels);
    CUniformColorQuantizer quantizer(65536, CUniformColorQuantizer::OrderedRGB555, source.width, 24);
    return WriteExpandedRows(source, out, progress, Pace::EveryRow,
                             [&](const BYTE* row, BYTE* target, LONG y) { quantizer.MapRow(row, target, y); }) &&
           out.HandOver(outHeader, outPixels);
}

bool RawConvertToRGB24(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid() || !(source.CanExpand() || sourceFormat == PixelFormatRGBA32) || !out.Allocate(source, 24))
        return false;
    const Progress progress(callback, context, source.rows);
    const SIZE_T bytes = 3 * static_cast<SIZE_T>(source.width);
    return WriteExpandedRows(source, out, progress, Pace::EveryTenth,
                             [&](const BYTE* row, BYTE* target, LONG) { std::memcpy(target, row, bytes); }) &&
           out.HandOver(outHeader, outPixels);
}

bool RawConvertToRGB64(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid() || !source.CanExpand() || !out.Allocate(source, 64))
        return false;
    const Progress progress(callback, context, source.rows);
    const SIZE_T width = static_cast<SIZE_T>(source.width);
    return WriteExpandedRows(source, out, progress, Pace::EveryRow,
                             [&](const BYTE* row, BYTE* target, LONG) { RGB24RowToRGB64(row, target, width); }) &&
           out.HandOver(outHeader, outPixels);
}

bool RawConvertToGrey1(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid())
        return false;
    const Progress progress(callback, context, source.rows);
    return ToBlackAndWhite(source, out, progress) && out.HandOver(outHeader, outPixels);
}

bool RawConvertToPalette1(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                          BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid())
        return false;
    const Progress progress(callback, context, source.rows);
    if (sourceFormat == PixelFormatPalette1) {
        if (!out.Allocate(source, 1))
            return false;
        out.SetTable(source.table, 2);
        return CopyRows(source, out, progress, Pace::EveryTenth) && out.HandOver(outHeader, outPixels);
    }
    return ToBlackAndWhite(source, out, progress) && out.HandOver(outHeader, outPixels);
}

bool RawConvertToGrey4(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid() || !source.CanExpand() || sourceFormat == PixelFormatGrey16 || !out.Allocate(source, 4))
        return false;
    const Progress progress(callback, context, source.rows);
    bool done;
    if (sourceFormat == PixelFormatGrey1) {
        out.SetTable(source.table, 2);
        done = OneBitToNibbles(source, out, progress);
    } else if (sourceFormat == PixelFormatGrey4) {
        out.SetTable(source.table, source.tableCount);
        done = CopyRows(source, out, progress, Pace::EveryRow);
    } else {
        RGBQUAD greys[16];
        for (int i = 0; i < 16; ++i)
            greys[i] = Grey(17 * i);
        out.SetTable(greys, 16);
        CMedianCutQuantizer quantizer(16, true, source.width);
        quantizer.SetPalette(greys);
        done = MapRows(source, out, quantizer, 4, progress, Pace::EveryRow);
    }
    return done && out.HandOver(outHeader, outPixels);
}

bool RawConvertToGrey8(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                       BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD*, int)
{
    RawSource source(sourceFormat, header, pixels);
    RawOutput out;
    if (!source.Valid() || !source.CanExpand() || !out.Allocate(source, 8))
        return false;
    RGBQUAD ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = Grey(i);
    out.SetTable(ramp, 256);
    const Progress progress(callback, context, source.rows);
    return ToGreyRamp(source, out, progress) && out.HandOver(outHeader, outPixels);
}

bool RawConvertToPalette4(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                          BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD* colorTable,
                          int colorCount)
{
    RawSource source(sourceFormat, header, pixels);
    return ToPalette(4, source, outHeader, outPixels, callback, context, colorTable, colorCount);
}

bool RawConvertToPalette8(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, BYTE** outHeader,
                          BYTE** outPixels, ImagingProgressCallback callback, void* context, const RGBQUAD* colorTable,
                          int colorCount)
{
    RawSource source(sourceFormat, header, pixels);
    return ToPalette(8, source, outHeader, outPixels, callback, context, colorTable, colorCount);
}

bool RawConvertToRGBA32(int, const BITMAPINFOHEADER*, const BYTE*, BYTE**, BYTE**, ImagingProgressCallback, void*,
                        const RGBQUAD*, int)
{
    return false;
}

bool ConvertRawDIBFormat(int sourceFormat, const BITMAPINFOHEADER* header, const BYTE* pixels, int targetFormat,
                         BYTE** outHeader, BYTE** outPixels, ImagingProgressCallback progress, void* context,
                         const RGBQUAD* colorTable, int colorCount)
{
    if (!outHeader || !outPixels)
        return false;
    *outHeader = *outPixels = nullptr;
    if (sourceFormat == targetFormat && header && (header->biBitCount > 8 || !colorTable)) {
        *outHeader = reinterpret_cast<BYTE*>(const_cast<BITMAPINFOHEADER*>(header));
        *outPixels = const_cast<BYTE*>(pixels);
        return true;
    }
    using Entry = bool (*)(int, const BITMAPINFOHEADER*, const BYTE*, BYTE**, BYTE**, ImagingProgressCallback, void*,
                           const RGBQUAD*, int);
    static constexpr std::pair<int, Entry> kEntries[] = {
        {PixelFormatRGB555, RawConvertToRGB555},     {PixelFormatRGB24, RawConvertToRGB24},
        {PixelFormatRGB64, RawConvertToRGB64},       {PixelFormatGrey1, RawConvertToGrey1},
        {PixelFormatGrey4, RawConvertToGrey4},       {PixelFormatGrey8, RawConvertToGrey8},
        {PixelFormatPalette1, RawConvertToPalette1}, {PixelFormatPalette4, RawConvertToPalette4},
        {PixelFormatPalette8, RawConvertToPalette8}, {PixelFormatRGBA32, RawConvertToRGBA32},
    };
    for (const auto& [code, entry] : kEntries)
        if (code == targetFormat)
            return entry(sourceFormat, header, pixels, outHeader, outPixels, progress, context, colorTable, colorCount);
    return false;
}
