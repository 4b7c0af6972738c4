#include "imaging/histogram/HistogramCounts.h"

#include "imaging/buffer/DIB.h"
#include "platform/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

inline unsigned Luminance(unsigned r, unsigned g, unsigned b) { return (306 * r + 601 * g + 117 * b) >> 10; }

bool Report(ImagingProgressCallback progress, void* context, LONG row, LONG rows)
{
    return !progress || progress(context, static_cast<DWORD>(row), static_cast<DWORD>(rows)) != 0;
}

// Counts into four local arrays of `bins` each, then adds them to the
// caller's (which may be null). Two interleaved sets of arrays keep
// neighbouring pixels of one level from waiting on each other's increment.
class Counter {
public:
    explicit Counter(size_t bins) : bins_(bins), counts_(8 * bins, 0) {}
    DWORD* Set(int which) { return counts_.data() + static_cast<size_t>(which) * 4 * bins_; }
    void Finish(DWORD* red, DWORD* green, DWORD* blue, DWORD* luminance)
    {
        DWORD* outputs[4] = {red, green, blue, luminance};
        for (int c = 0; c < 4; ++c) {
            if (!outputs[c])
                continue;
            const DWORD* a = Set(0) + c * bins_;
            const DWORD* b = Set(1) + c * bins_;
            for (size_t i = 0; i < bins_; ++i)
                outputs[c][i] = a[i] + b[i];
        }
    }
    size_t Bins() const { return bins_; }

private:
    size_t bins_;
    std::vector<DWORD> counts_;
};

// Counts one pixel of levels (r, g, b) into set `s` of the counter.
inline void Count(DWORD* s, size_t bins, unsigned r, unsigned g, unsigned b)
{
    ++s[r];
    ++s[bins + g];
    ++s[2 * bins + b];
    ++s[3 * bins + Luminance(r, g, b)];
}

void CountRow8(const BYTE* row, LONG width, int step, Counter& counter)
{
    DWORD* s0 = counter.Set(0);
    DWORD* s1 = counter.Set(1);
    LONG x = 0;
    for (; x + 1 < width; x += 2) {
        const BYTE* p = row + static_cast<size_t>(x) * step;
        Count(s0, 256, p[2], p[1], p[0]);
        Count(s1, 256, p[step + 2], p[step + 1], p[step]);
    }
    if (x < width) {
        const BYTE* p = row + static_cast<size_t>(x) * step;
        Count(s0, 256, p[2], p[1], p[0]);
    }
}

// Deep pixels weigh luminance in thousandths, which the 16-bit range
// needs for its precision: (65535, 0, 0) lands in bin 19594.
void CountRow64(const BYTE* row, LONG width, Counter& counter)
{
    DWORD* s = counter.Set(0);
    for (LONG x = 0; x < width; ++x) {
        WORD p[3];
        std::memcpy(p, row + 8 * static_cast<size_t>(x), 6);
        ++s[p[0]];
        ++s[65536 + p[1]];
        ++s[2 * 65536 + p[2]];
        ++s[3 * 65536 + (587u * p[1] + 299u * p[0] + 114u * p[2]) / 1000u];
    }
}

void CountRowIndexed(const BYTE* row, LONG width, int bits, const RGBQUAD* table, Counter& counter)
{
    DWORD* s0 = counter.Set(0);
    for (LONG x = 0; x < width; ++x) {
        const int index = bits == 8 ? row[x] : bits == 4 ? ((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4)
                                                         : (row[x >> 3] >> (7 - (x & 7))) & 1;
        const RGBQUAD& q = table[index];
        Count(s0, 256, q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}

} // namespace

bool ComputeColorHistogram(const CDIBPtr& image, DWORD* red, DWORD* green, DWORD* blue, DWORD* luminance,
                            ImagingProgressCallback progress, void* context)
{
    if (!image || !image->GetHeader() || !image->GetRow(0))
        return false;
    const int bits = image->GetBitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32 && bits != 64)
        return false;
    // Grey 16 (1000) and compressed rows are not colour pixels.
    const DWORD compression = image->GetHeader()->biCompression;
    if (compression != BI_RGB && compression != BI_DEEPCOLOR && compression != BI_ALIGNED32)
        return false;
    Counter counter(bits == 64 ? 65536 : 256);
    // Indices beyond a short colour table read black.
    RGBQUAD table[256] = {};
    if (bits <= 8)
        std::memcpy(table, image->GetColorTable(),
                    sizeof(RGBQUAD) * static_cast<size_t>(std::min(image->GetColorCount(), 1 << bits)));
    const LONG width = image->GetWidth(), height = image->GetHeight();
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = image->GetRow(y);
        if (bits == 24 || bits == 32)
            CountRow8(row, width, bits / 8, counter);
        else if (bits == 64)
            CountRow64(row, width, counter);
        else
            CountRowIndexed(row, width, bits, table, counter);
        if (!Report(progress, context, y, height))
            return false;
    }
    counter.Finish(red, green, blue, luminance);
    return true;
}

bool ComputeGreyHistogram(const CDIBPtr& image, DWORD* counts, ImagingProgressCallback progress, void* context)
{
    if (!image || !counts || !image->GetRow(0))
        return false;
    const int format = image->GetPixelFormat();
    if (format == PixelFormatRGB24)
        return ComputeColorHistogram(image, nullptr, nullptr, nullptr, counts, progress, context);
    if (format != PixelFormatGrey8)
        return false;
    std::vector<DWORD> local(512, 0);
    const LONG width = image->GetWidth(), height = image->GetHeight();
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = image->GetRow(y);
        LONG x = 0;
        for (; x + 1 < width; x += 2) {
            ++local[row[x]];
            ++local[256 + row[x + 1]];
        }
        if (x < width)
            ++local[row[x]];
        if (!Report(progress, context, y, height))
            return false;
    }
    for (int i = 0; i < 256; ++i)
        counts[i] = local[static_cast<size_t>(i)] + local[256 + static_cast<size_t>(i)];
    return true;
}

bool ComputeGrey16Histogram(const BITMAPINFOHEADER* header, const BYTE* pixels, DWORD* counts,
                            ImagingProgressCallback progress, void* context)
{
    if (!header || !pixels || !counts || header->biBitCount != 16)
        return false;
    const LONG width = header->biWidth < 0 ? -header->biWidth : header->biWidth;
    const LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const SIZE_T stride = GetWindowsStride(width, 16);
    DWORD local[256] = {};
    for (LONG y = 0; y < height; ++y) {
        const BYTE* row = pixels + static_cast<SIZE_T>(y) * stride;
        for (LONG x = 0; x < width; ++x)
            ++local[row[2 * x + 1]];
        if (!Report(progress, context, y, height))
            return false;
    }
    std::memcpy(counts, local, sizeof(local));
    return true;
}
